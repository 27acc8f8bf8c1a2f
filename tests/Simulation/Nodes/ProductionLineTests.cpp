/*
 * Follows workers walking between a source and a storage under a production composite, and checks
 * their positions, deliveries and timing. Tests step the line, which in turn steps the unlocked
 * workers on its roster; source and storage just answer requests. The roster is built during a
 * step, so tests that activate the line first run one step. From rest, a worker needs 100 ms to
 * the input, 10 to load, 200 back and 10 to unload, so its first delivery comes at 320 ms and
 * later ones every 420.
 */
#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"

namespace Velmora::Mintwell {
namespace {

using Testing::FakeManager;
using Testing::Override;
using Testing::S;

// source -(10)-> line of `workers` -(10)-> storage, walking 0.1 per ms, loading and unloading 1 per ms.
struct Floor {
  // Requires unlocked to be no larger than workers, as it indexes the list. The parameter hides
  // the member of the same name, hence this->workers.
  explicit Floor(int workers, int unlocked) {
    for (int i = 0; i < workers; ++i) {
      auto worker = std::make_shared<ProductionWorkerNode>();
      worker->SetNodeID("line_child" + std::to_string(i));
      line->AddChild(worker);
      this->workers.push_back(worker);
    }
    // Comes after AddChild, so that the effects reach the workers too.
    line->ApplyEffects({Override(AttributeKeys::CAPACITY, 10), Override(AttributeKeys::LOADING_SPEED, S),
                        Override(AttributeKeys::MOVEMENT_SPEED, S / 10),
                        Override(AttributeKeys::UNLOADING_SPEED, S),
                        Override(AttributeKeys::WORKER_COUNT, unlocked)});
    source->ConnectOutput(line, 10.0f);
    line->ConnectOutput(storage, 10.0f);
    for (int i = 0; i < unlocked; ++i) this->workers[i]->SetLocked(false);
  }
  void Run(int steps, int64_t ms = 10) {
    for (int i = 0; i < steps; ++i) line->Step(ms);
  }
  std::vector<float> Positions() const {
    std::vector<float> positions;
    for (const auto& w : workers) positions.push_back(w->DistanceTraveled());
    return positions;
  }

  std::shared_ptr<SourceNode> source = std::make_shared<SourceNode>();
  std::shared_ptr<ProductionCompositeNode> line = std::make_shared<ProductionCompositeNode>();
  std::shared_ptr<StorageNode> storage = std::make_shared<StorageNode>();
  std::vector<std::shared_ptr<ProductionWorkerNode>> workers;
};

TEST(ProductionLineTest, BeforeItsFirstStepTheLineHasNoRoster) {
  Floor floor(2, 2);
  floor.line->SetActive(true);
  // The call is lost, not postponed: neither the line nor its worker becomes active.
  EXPECT_FALSE(floor.line->Active());
  EXPECT_FALSE(floor.workers[0]->Active());
  EXPECT_EQ(floor.line->Type(), NodeType::Mine);
}

TEST(ProductionLineTest, FollowersLeaveASixthOfTheWalkBehindTheWorkerBefore) {
  Floor floor(3, 3);
  floor.Run(1);
  floor.line->SetActive(true);
  floor.Run(4);
  // The walk is 10 + 10 = 20 long and a sixth of it about 3.3. The leader passes that on its
  // fourth step, and the follower then takes its first step in the same frame. The third waits in
  // turn for the second.
  EXPECT_EQ(floor.Positions(), (std::vector<float>{4, 1, 0}));
  floor.Run(3);
  EXPECT_EQ(floor.Positions(), (std::vector<float>{7, 4, 1}));
}

TEST(ProductionLineTest, ALockedWorkerIsNeverStepped) {
  Floor floor(3, 3);
  floor.Run(1);
  floor.workers[1]->SetLocked(true);
  floor.line->SetActive(true);
  floor.Run(50);
  // A time of 0 shows that the worker is left out of stepping altogether, not merely standing
  // still.
  EXPECT_EQ(floor.workers[1]->SimTime(), 0);
  EXPECT_EQ(floor.workers[1]->DistanceTraveled(), 0.0f);
  EXPECT_GT(floor.workers[0]->SimTime(), 0);
}

TEST(ProductionLineTest, AWorkerUnlockedMidCycleJoinsWhenTheLeaderHasUnloaded) {
  Floor floor(2, 1);
  floor.line->SetActiveManager(std::make_shared<FakeManager>());
  floor.Run(1);
  floor.workers[1]->SetLocked(false);
  floor.workers[1]->SetActive(true);
  // One cycle: 100 ms in, 10 loading, 200 back, 10 unloading.
  floor.Run(31);
  EXPECT_EQ(floor.workers[1]->SimTime(), 0);
  EXPECT_EQ(floor.storage->OutputResource().Amount(), 10);
  floor.Run(2);
  EXPECT_EQ(floor.line->ActiveNodes().size(), 2u);
  EXPECT_GT(floor.workers[1]->SimTime(), 0);
}

TEST(ProductionLineTest, WithoutAManagerATapGivesOneCycle) {
  Floor floor(1, 1);
  floor.Run(1);
  floor.line->SetActive(true);
  // 1000 ms would be enough for a second delivery at 740, so a total of 10 shows that the worker
  // stopped by itself.
  floor.Run(100);
  EXPECT_EQ(floor.storage->OutputResource().Amount(), 10);
  EXPECT_FALSE(floor.workers[0]->Active());
  EXPECT_EQ(floor.workers[0]->DistanceTraveled(), 0.0f);
  // It rests in the state that begins a cycle, ready for the next tap.
  EXPECT_EQ(floor.workers[0]->State(), WorkerState::MovingToInput);
}

TEST(ProductionLineTest, AManagerKeepsTheWorkerGoingUntilItIsRemoved) {
  Floor floor(1, 1);
  auto manager = std::make_shared<FakeManager>();
  floor.workers[0]->SetActiveManager(manager);
  // Assigning a manager starts the worker without a call to SetActive.
  EXPECT_TRUE(floor.workers[0]->Active());
  EXPECT_EQ(manager->Node(), floor.workers[0]);
  // Deliveries at 320 ms and 740 ms; at 850 ms it is on its way to the input again.
  floor.Run(85);
  EXPECT_EQ(floor.storage->OutputResource().Amount(), 20);

  floor.workers[0]->SetActiveManager(nullptr);
  // Inactive at once, even though the worker still has a cycle to finish.
  EXPECT_FALSE(floor.workers[0]->Active());
  EXPECT_EQ(manager->Node(), nullptr);
  floor.Run(100);
  EXPECT_EQ(floor.storage->OutputResource().Amount(), 30);  // the cycle under way ends
  EXPECT_EQ(floor.workers[0]->DistanceTraveled(), 0.0f);

  floor.workers[0]->SetActiveManager(manager);
  // Reset also releases the manager, just as assigning null does.
  floor.workers[0]->Reset();
  EXPECT_FALSE(floor.workers[0]->Active());
  EXPECT_EQ(manager->Node(), nullptr);
}

TEST(ProductionLineTest, TimeEstimatesAndCycleProgress) {
  Floor floor(1, 1);
  auto& worker = *floor.workers[0];
  // 20 at 0.1 per ms is 200 for one walk; a load of 10 at 1 per ms is 10.
  EXPECT_EQ(worker.MovingTimeEstimate(), 200);
  EXPECT_EQ(worker.LoadingTimeEstimate(), 10);
  EXPECT_EQ(worker.UnloadingTimeEstimate(), 10);

  worker.SetActive(true);
  struct Point {
    int steps;
    float moving;
    float total;
  };
  // The cycle is 2 x 200 + 10 + 10 = 420 ms; the walk in starts half-way (at the rest point).
  const Point points[] = {{5, 0.75f, 150.0f / 420}, {5, 0.0f, 200.0f / 420}};
  for (const auto& p : points) {
    // The points build on each other: the second is 10 steps after the start, not 5.
    floor.Run(p.steps);
    EXPECT_FLOAT_EQ(worker.MovingProgress(), p.moving);
    EXPECT_FLOAT_EQ(worker.TotalProgress(), p.total);
  }

  // A speed of zero gives an estimate of 0 instead of a division by zero.
  Testing::SetAttribute(worker, AttributeKeys::MOVEMENT_SPEED, 0);
  Testing::SetAttribute(worker, AttributeKeys::LOADING_SPEED, 0);
  EXPECT_EQ(worker.MovingTimeEstimate(), 0);
  EXPECT_EQ(worker.LoadingTimeEstimate(), 0);
}

}  // namespace
}  // namespace Velmora::Mintwell

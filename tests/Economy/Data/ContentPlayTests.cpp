#include <gtest/gtest.h>

#include "../../Support/ContentModel.h"
#include "Economy/Data/DataManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {
namespace {

// Every stage of the content set, built the way the process-wide container builds it at start.
class ContentPlayTest : public Velmora::Testing::ContentModelTest {
 protected:
  // What the factory scene does after a level-up: the first worker-count workers may work.
  static void Unlock(const BaseNode& composite) {
    const auto& line = dynamic_cast<const CompositeNode&>(composite);
    const auto count = line.WorkerCount();
    for (size_t i = 0; i < line.Children().size(); ++i) {
      const bool locked = BigInteger(static_cast<long long>(i)) >= count;
      if (auto worker = std::dynamic_pointer_cast<WorkerNode>(line.Children()[i])) worker->SetLocked(locked);
    }
  }
};

TEST_F(ContentPlayTest, EveryStageStartsWithItsFirstFloorRunningAndTheOthersClosed) {
  ASSERT_EQ(collection_->Count(), data_->StageData()->Count());
  for (const auto& [id, factory] : *collection_) {
    auto& nodes = dynamic_cast<NodeFactory&>(*factory);
    EXPECT_EQ(nodes["Warehouse"]->Level(), 1) << id;
    EXPECT_EQ(nodes["WarehouseComposite"]->Level(), 1) << id;
    EXPECT_EQ(nodes["Elevator"]->Level(), 1) << id;
    EXPECT_EQ(nodes["WorkerComposite_01"]->Level(), 1) << id;
    EXPECT_EQ(nodes["WorkerStorage_01"]->Level(), 1) << id;
    EXPECT_EQ(nodes["WorkerComposite_02"]->Level(), 0) << id;
    EXPECT_EQ(nodes["WorkerStorage_02"]->Level(), 0) << id;
    // Only the first floor's storage feeds the elevator until the next floor is built.
    EXPECT_EQ(nodes["Elevator"]->inputs().size(), 1u) << id;
  }
}

TEST_F(ContentPlayTest, EveryMachineCanBeRaisedLevelByLevelAtItsTablePrice) {
  for (const auto& [id, factory] : *collection_) {
    auto& nodes = dynamic_cast<NodeFactory&>(*factory);
    for (const char* machine :
         {"WarehouseComposite", "Elevator", "WorkerComposite_01", "WorkerComposite_02"}) {
      const auto& design = *nodes.Stage()->Item(machine);
      for (int step = 0; step < 3; ++step) {
        const int32_t level = nodes[machine]->Level();
        const auto [raw, scaled] = nodes.GetNodeUpgradeCost(machine, 1);
        EXPECT_EQ(raw, design.UpgradeCosts()->Item(level)) << id << " " << machine;
        EXPECT_EQ(scaled, raw) << id << " " << machine;
        EXPECT_GT(raw, 0) << id << " " << machine;
        nodes.Upgrade(machine, 1);
        EXPECT_EQ(nodes[machine]->Level(), level + 1);
      }
    }
    // Building the second floor brought its storage up and connected it to the elevator.
    EXPECT_EQ(nodes["WorkerStorage_02"]->Level(), 1) << id;
    EXPECT_EQ(nodes["Elevator"]->inputs().size(), 2u) << id;
  }
}

TEST_F(ContentPlayTest, TheFirstStageEarnsAfterItsFirstFloorIsLevelledUp) {
  auto& stage = dynamic_cast<NodeFactory&>(*collection_->Item("stage1"));
  const auto price = stage.GetNodeUpgradeCost("WorkerComposite_01", 1).second;
  EXPECT_GT(price, 0);
  stage.Upgrade("WorkerComposite_01", 1);
  EXPECT_EQ(stage["WorkerComposite_01"]->Level(), 2);

  auto sink = std::dynamic_pointer_cast<SinkNode>(stage.RootNode());
  ASSERT_TRUE(sink);
  BigInteger income;
  auto connection = sink->Connect();
  auto subscription =
      sink->Subscribe([&income](const VLResource& delivered) { income += delivered.Value(); });
  const auto& line = stage["WorkerComposite_01"];
  const auto& carts = stage["WarehouseComposite"];
  const auto& lift = stage["Elevator"];
  Unlock(*line);
  Unlock(*carts);
  // Two minutes of play in 50 ms frames, tapping each machine whenever it rests.
  for (int frame = 0; frame < 2400 && income <= price; ++frame) {
    for (const auto* machine : {&line, &carts, &lift})
      if (!(*machine)->Active()) (*machine)->SetActive(true);
    sink->Visit(50);
  }
  // The floor's goods reached the sink worth the floor's value, enough to pay the next level soon.
  EXPECT_GT(income, 0);
  EXPECT_GE(income, price / 10);
  subscription.Dispose();
  connection.Dispose();
}

}  // namespace
}  // namespace Velmora::Mintwell

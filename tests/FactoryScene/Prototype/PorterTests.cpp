/*
 * Plays single porters without a controller: a sell worker between two points, and a transporter
 * that visits a list of storage nodes. Porter creates and injects the porter and counts its unload
 * reports, and Node creates a store with a known amount. SimulateOnce starts a run, stepped frames
 * carry it through moving, collecting and unloading, and the tests compare what was carried with
 * what is left. Placement by distance is checked separately, without running any frames.
 */
#include <gtest/gtest.h>

#include "FactoryScene/Prototype/Porters.h"
#include "FactoryScene/Prototype/ProductionLine.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/TweenRunner.h"
#include "PrototypeFixture.h"

namespace {

using Velmora::Visual3D::BasePorter;

class PorterTest : public Velmora::Testing::PrototypeFixture {
 protected:
  template <class T>
  T& Porter(glm::vec3 at) {
    auto object = scene_->CreateObject("Porter");
    object->GetTransform().SetPosition(at);
    auto& porter = object->AddComponent<T>();
    porter.Inject(&loop_.Scheduler(), &runner_);
    // reports_ holds a single subscription, so runs_ counts the run of one porter per test.
    reports_ = porter.unloadSubmit.Subscribe(
        [this](BasePorter&, const BasePorter::UnloadSumbitEventArgs&) { ++runs_; });
    return porter;
  }
  ProductionLineStorageNode& Node(float x, int64_t storage) {
    auto object = scene_->CreateObject("Node");
    object->GetTransform().SetPosition({x, 0, 0});
    auto& node = object->AddComponent<ProductionLineStorageNode>();
    node.storage = storage;
    node.deltaStorage = storage;  // also for a node switched off before it starts
    return node;
  }
  Velmora::Platform::Disposable reports_;
  int runs_ = 0;
};

TEST_F(PorterTest, ASellWorkerFetchesAHundredUnloadsThemAndReportsTheRunOnce) {
  auto& worker = Porter<SellLineWorker>({0, 0, 0});
  worker.SetStepPoint({0, 0, 0}, {10, 0, 0});
  // Ten units at speed 10 take 1 s, and 100 products at loading speed 0.1 take 100 / 0.1 = 1000
  // ms. Out, load, back and unload thus add up to about 4 s, and the checks come at 1.1, 2.1 and
  // 4.2 s.
  worker.SetupWorkerData(0.1f, 10.0f, 250);
  Run(0.02);
  EXPECT_FLOAT_EQ(worker.CalculateLoadingTime(100), 1000.0f);
  worker.SimulateOnce();
  EXPECT_TRUE(worker.IsSimulating());
  Run(1.1);  // walked to the collect point, loading
  EXPECT_EQ(worker.state, BasePorter::porterState::collect);
  Run(1.0);
  EXPECT_EQ(worker.deltaStorage, 100) << "at most 100 a visit";
  Run(2.1);  // walked back and unloaded
  EXPECT_EQ(worker.deltaStorage, 0);
  EXPECT_EQ(worker.state, BasePorter::porterState::idle);
  EXPECT_FALSE(worker.IsSimulating());
  EXPECT_EQ(runs_, 1);
}

TEST_F(PorterTest, APorterAlreadyAtItsTargetStaysInTheMoveState) {
  auto& worker = Porter<SellLineWorker>({3, 0, 0});
  // Porter, start and collect point coincide, so there is no way to walk. After a full second the
  // state is still move and the run still counts as going on.
  worker.SetStepPoint({3, 0, 0}, {3, 0, 0});
  worker.SetupWorkerData(1, 1, 10);
  Run(0.02);
  worker.SimulateOnce();
  Run(1);
  EXPECT_EQ(worker.state, BasePorter::porterState::move);
  EXPECT_TRUE(worker.IsSimulating());
  EXPECT_FALSE(worker.StartSimulation()) << "a porter under way refuses a second start";
}

struct TourCase {
  const char* name;
  int64_t capacity;
  bool secondNodeOn;
  std::vector<int64_t> leftAfter;  // each node's store after the tour
  int64_t carried;                 // what it had when it headed back
};

// GoogleTest finds this overload through the type's namespace and prints the case by name instead
// of as raw bytes.
void PrintTo(const TourCase& c, std::ostream* out) { *out << c.name; }

class TransporterTourTest : public PorterTest, public ::testing::WithParamInterface<TourCase> {};

TEST_P(TransporterTourTest, ItToursTheActiveNodesUntilFullAndUnloadsAtItsStart) {
  const TourCase& c = GetParam();
  auto start = scene_->CreateObject("Start");
  std::vector<ProductionLineStorageNode*> nodes{&Node(5, 100), &Node(10, 100), &Node(15, 100)};
  nodes[1]->GameObject().SetActive(c.secondNodeOn);
  auto& transporter = Porter<Transporter>({0, 0, 0});
  transporter.startStation = &start->GetTransform();
  transporter.maxStorage = c.capacity;
  transporter.loadingSpeed = 1;  // 100 products in 0.1 s
  transporter.movingSpeed = 50;
  transporter.AssignCollectionNode(nodes);
  transporter.AssignCollectionNode(nodes);
  // The entries are leg lengths between neighbours, not distances from the start: 0 to 5, 5 to 10
  // and 10 to 15. A switched-off node keeps its entry.
  EXPECT_EQ(transporter.nodesDistance, (std::vector<float>{5, 5, 5})) << "measured afresh, not appended";
  Run(0.02);
  int64_t carried = 0;
  transporter.SimulateOnce();
  // The limit of 300 frames, or 6 s, makes a tour that does not end fail the check below instead
  // of hanging. The load is sampled before each frame and its peak kept, because unloading brings
  // deltaStorage back to 0.
  for (int i = 0; i < 300 && transporter.IsSimulating(); ++i) {
    carried = std::max(carried, transporter.deltaStorage);
    loop_.Frame(0.02);
  }
  EXPECT_FALSE(transporter.IsSimulating());
  EXPECT_EQ(carried, c.carried);
  for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->GetStorageCount(), c.leftAfter[i]) << i;
  EXPECT_EQ(transporter.deltaStorage, 0);
  EXPECT_NEAR(transporter.GetTransform().Position().x, 0, 1e-3);
  EXPECT_EQ(runs_, 1);
}

// With room for 150 the transporter takes 100 from the first node and 50 from the second, and
// leaves the third alone. With the second node off, the third keeps its 100 as well and the load
// is 100. The names become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Tours, TransporterTourTest,
    ::testing::Values(TourCase{"RoomForAll", 1000, true, {0, 0, 0}, 300},
                      TourCase{"FullAtTheSecondNode", 150, true, {0, 50, 100}, 150},
                      TourCase{"SecondNodeSwitchedOff", 1000, false, {0, 100, 100}, 100}),
    [](const ::testing::TestParamInfo<TourCase>& info) { return std::string(info.param.name); });

TEST_F(PorterTest, ATransporterIsPlacedByTheDistanceItTravelled) {
  auto start = scene_->CreateObject("Start");
  auto& transporter = Porter<Transporter>({0, 0, 0});
  transporter.startStation = &start->GetTransform();
  transporter.AssignCollectionNode({&Node(4, 0), &Node(10, 0)});
  // The legs are 4 and 6 long. A distance of 7 uses up the first and goes 3 into the second,
  // giving x = 7, while 30 is beyond the path and stops at the last node.
  const std::pair<float, float> cases[] = {{0, 0}, {2, 2}, {4, 4}, {7, 7}, {10, 10}, {30, 10}};
  for (const auto& [distance, x] : cases) {
    transporter.UpdatePosition(distance);
    EXPECT_NEAR(transporter.GetTransform().Position().x, x, 1e-4) << distance;
  }
}

}  // namespace

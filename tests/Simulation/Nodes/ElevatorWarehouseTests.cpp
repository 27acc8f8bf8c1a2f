/*
 * Runs transport nodes through small simulated setups and checks what they carry, where they stop
 * and how long it takes. The elevator tests step the elevator itself, 1 ms at a time, and read the
 * result from the storage on top; the warehouse test instead visits the sink at the far end and
 * watches what it pays out. Distances are the weights of the links, and the speeds are set to
 * whole units per ms, so that a trip can be added up by hand. The last test covers a worker that
 * waits before it starts.
 */
#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Nodes/DelayableWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"

namespace Velmora::Mintwell {
namespace {

using Testing::FakeManager;
using Testing::S;
using Testing::SetAttribute;

// Floors at distances 1, 2 and 3 under an elevator walking 1 per ms.
struct Shaft {
  // Capacity is the one thing the tests vary, as it decides whether the elevator can go on
  // collecting or has to turn back.
  explicit Shaft(int64_t capacity) {
    SetAttribute(*elevator, AttributeKeys::CAPACITY, capacity);
    SetAttribute(*elevator, AttributeKeys::LOADING_SPEED, S);
    SetAttribute(*elevator, AttributeKeys::MOVEMENT_SPEED, S);
    SetAttribute(*elevator, AttributeKeys::UNLOADING_SPEED, S);
    for (int i = 0; i < 3; ++i) {
      floors.push_back(std::make_shared<ProductionStorageNode>());
      // Floors are connected from the nearest to the farthest, so the elevator's index 0 is the
      // floor at distance 1.
      floors.back()->ConnectOutput(elevator, static_cast<float>(i + 1));
    }
    elevator->ConnectOutput(top, 1.0f);
    // Notes the floor index each time the elevator begins to receive. The callback captures this,
    // so a Shaft must not be copied or moved once built.
    subscription = elevator->CurrentState().Subscribe([this](WorkerState state) {
      if (state == WorkerState::Receiving) visits.push_back(elevator->Index());
    });
  }
  void Run(int ms) {
    for (int i = 0; i < ms; ++i) elevator->Step(1);
  }

  std::shared_ptr<TransportWorkerNode> elevator = std::make_shared<TransportWorkerNode>();
  std::shared_ptr<TransportStorageNode> top = std::make_shared<TransportStorageNode>();
  std::vector<std::shared_ptr<ProductionStorageNode>> floors;
  std::vector<int32_t> visits;
  // Declared last and therefore destroyed first, while the elevator and the visits it refers to
  // still exist.
  Platform::Disposable subscription;
};

TEST(ElevatorTest, CollectsFloorAfterFloorAndStartsAgainAtTheFirst) {
  Shaft shaft(100);
  for (const auto& floor : shaft.floors) floor->Add(VLResource(5));
  shaft.elevator->SetActiveManager(std::make_shared<FakeManager>());
  // The first trip takes 3 ms down, 15 loading, 4 up and 15 unloading, 37 in all. Two more ms
  // bring the elevator back to the first floor, so 40 is just enough for the fourth visit.
  shaft.Run(40);
  EXPECT_EQ(shaft.top->OutputResource().Amount(), 15);
  ASSERT_GE(shaft.visits.size(), 4u);
  EXPECT_EQ(std::vector<int32_t>(shaft.visits.begin(), shaft.visits.begin() + 4),
            (std::vector<int32_t>{0, 1, 2, 0}));
  EXPECT_EQ(shaft.elevator->Type(), NodeType::Elevator);
}

// A floor counts once it is built, wherever it stands in the shaft.
TEST(ElevatorTest, CountsTheFloorsAboveLevelZero) {
  Shaft shaft(100);
  EXPECT_EQ(shaft.elevator->NumOfFloorUnlocked(), 0);
  shaft.floors[0]->SetLevel(1);
  shaft.floors[2]->SetLevel(3);
  // Floors are counted, not their levels, which would add up to 4, and the unbuilt floor between
  // the two does not end the count.
  EXPECT_EQ(shaft.elevator->NumOfFloorUnlocked(), 2);
}

// A managed elevator's trip runs to the last floor (3) and up to its storage (1): 8 ms of walking,
// 100 ms loading and 100 unloading, so 208 ms a trip of 100 and 28,846 in a minute.
TEST(ElevatorTest, TheEstimateWalksToTheLastFloor) {
  Shaft shaft(100);
  shaft.elevator->SetActiveManager(std::make_shared<FakeManager>());
  // The floors are empty here: the estimate assumes a full load and does not look at what is in
  // stock. 60,000 / 208 x 100 is 28,846.15, and the fraction is dropped.
  EXPECT_EQ(shaft.elevator->EstimateFlow(60'000)->Value(), 28'846);
}

TEST(ElevatorTest, AFullLoadGoesStraightUp) {
  Shaft shaft(5);
  shaft.floors[0]->Add(VLResource(8));
  shaft.floors[1]->Add(VLResource(8));
  shaft.elevator->SetActive(true);
  shaft.Run(15);
  // The first floor holds 8 and fills the capacity of 5, so the second is never visited and keeps
  // its 8. The trip ends within 13 ms: 1 down, 5 loading, 2 up, 5 unloading.
  EXPECT_EQ(shaft.visits, std::vector<int32_t>{0});
  EXPECT_EQ(shaft.top->OutputResource().Amount(), 5);
  EXPECT_EQ(shaft.floors[1]->OutputResource().Amount(), 8);
}

TEST(ElevatorTest, WithoutAManagerATapGivesOneTripEndingAtRest) {
  Shaft shaft(100);
  shaft.floors[2]->Add(VLResource(3));
  EXPECT_EQ(shaft.elevator->UnloadingTimeEstimate(), 0);
  shaft.elevator->SetActive(true);
  // The trip needs 3 ms down, 3 loading, 4 up, 3 unloading and 1 back to the rest point, 14 in
  // all; the remaining steps show that no second one begins.
  shaft.Run(20);
  EXPECT_EQ(shaft.top->OutputResource().Amount(), 3);
  EXPECT_FALSE(shaft.elevator->Active());
  EXPECT_EQ(shaft.elevator->DistanceTraveled(), 0.0f);
  EXPECT_EQ(shaft.elevator->UnloadingTimeEstimate(), 0);
}

TEST(ElevatorTest, UnloadingIsTimedFromTheLoad) {
  Shaft shaft(100);
  shaft.floors[0]->Add(VLResource(6));
  SetAttribute(*shaft.elevator, AttributeKeys::UNLOADING_SPEED, 2 * S);
  auto load = shaft.elevator->Resource();
  shaft.elevator->SetActive(true);
  shaft.Run(7);  // loaded at the first floor (6 ms), walking on to the second
  EXPECT_EQ(load.Value().Amount(), 6);
  // 6 carried at 2 per ms take 3 ms. Timing the capacity of 100 instead would give 50.
  EXPECT_EQ(shaft.elevator->UnloadingTimeEstimate(), 3);
}

struct Warehouse {
  Warehouse() {
    for (int i = 0; i < 2; ++i) {
      carts.push_back(std::make_shared<WarehouseWorkerNode>());
      warehouse->AddChild(carts.back());
    }
    // Applied after the carts were added, because the composite passes effects on to its children.
    warehouse->ApplyEffects({std::make_shared<AttributeEffect>("Level", AttributeKeys::CAPACITY,
                                                               AttributeEffectOperation::Override, 4),
                             std::make_shared<AttributeEffect>("Level", AttributeKeys::MOVEMENT_SPEED,
                                                               AttributeEffectOperation::Override, S)});
    top->ConnectOutput(warehouse, 2.0f);
    warehouse->ConnectOutput(sink, 2.0f);
    // The second cart stays locked, which gives the tests one cart of each kind.
    carts[0]->SetLocked(false);
  }
  std::shared_ptr<TransportStorageNode> top = std::make_shared<TransportStorageNode>();
  std::shared_ptr<WarehouseCompositeNode> warehouse = std::make_shared<WarehouseCompositeNode>();
  std::shared_ptr<WarehouseSinkNode> sink = std::make_shared<WarehouseSinkNode>();
  std::vector<std::shared_ptr<WarehouseWorkerNode>> carts;
};

TEST(WarehouseTest, OnlyUnlockedCartsCountAndMove) {
  Warehouse w;
  w.carts[1]->SetActive(true);
  // The active cart is the locked one, so it does not make the warehouse active.
  EXPECT_FALSE(w.warehouse->Active());
  EXPECT_EQ(w.warehouse->Type(), NodeType::Warehouse);

  w.warehouse->SetActive(true);
  EXPECT_TRUE(w.carts[0]->Active());
  // Switching the warehouse on reaches locked carts too; the lock holds them back when time
  // passes, not here.
  EXPECT_TRUE(w.carts[1]->Active());
  w.top->Add(VLResource(10));
  std::vector<Platform::BigInteger> paid;
  auto subscription = w.sink->Subscribe([&](const VLResource& r) { paid.push_back(r.Amount()); });
  auto connection = w.sink->Connect();
  for (int i = 0; i < 10; ++i) w.sink->Visit(1);
  // One cart load of 4 out of the 10 in stock is paid, in a single emission.
  EXPECT_EQ(paid, std::vector<Platform::BigInteger>{4});
  EXPECT_EQ(w.carts[1]->SimTime(), 0);
  // The worker list includes the locked cart.
  EXPECT_EQ(w.warehouse->Workers().size(), 2u);
}

TEST(DelayableWorkerNodeTest, WaitsBeforeItsFirstCycle) {
  struct Case {
    int64_t delay;
    std::vector<int64_t> steps;
    int64_t worked;
  };
  const Case cases[] = {
      {1000, {400, 400, 400}, 200},
      {1000, {400, 400}, 0},
      {0, {300}, 300},
  };
  for (const auto& c : cases) {
    auto worker = DelayableWorkerNode::Factory(nullptr).Create({});
    worker->SetDelayDuration(c.delay);
    for (const int64_t ms : c.steps) worker->Step(ms);
    EXPECT_EQ(worker->SimTime(), c.worked) << c.delay << " after " << c.steps.size() << " steps";
  }
}

}  // namespace
}  // namespace Velmora::Mintwell

/*
 * This runs a small factory without a display and checks that money reaches the final sink. Goods
 * pass from two floors through their storages to the elevator, then through the top storage and
 * the warehouse carts to the sink, whose payments a subscriber adds up. Time first comes from
 * driver frames and then from direct calls on the stopped simulation. Exact sums are not checked,
 * only that payments recur and keep growing.
 */
#include <gtest/gtest.h>

#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationImpl.h"

namespace Velmora::Mintwell {
namespace {

using Platform::BigInteger;
constexpr int64_t S = NumberUtil::SCALE;

// The node is held weakly, so a manager never prolongs its node's life, and Node() returns null
// once the node is gone.
class Manager final : public IManager {
 public:
  const std::string& ID() const override { return id_; }
  NodePtr Node() const override { return node_.lock(); }
  void SetNode(const NodePtr& node) override { node_ = node; }

 private:
  std::string id_ = "manager";
  std::weak_ptr<INode> node_;
};

// Movement is a fixed-point speed per ms, while capacity and worker count are plain numbers.
// Loading and unloading are fixed at 0.1 per ms, so a load of 10 takes 100 ms.
AttributeEffects Level(int64_t capacity, int64_t movement, int64_t workers) {
  const auto make = [](const char* key, int64_t value) -> AttributeEffectPtr {
    return std::make_shared<AttributeEffect>("Level", key, AttributeEffectOperation::Override, value);
  };
  return {make(AttributeKeys::CAPACITY, capacity), make(AttributeKeys::LOADING_SPEED, S / 10),
          make(AttributeKeys::MOVEMENT_SPEED, movement), make(AttributeKeys::UNLOADING_SPEED, S / 10),
          make(AttributeKeys::WORKER_COUNT, workers)};
}

// Two floors, the elevator and two carts, every machine managed, as the factory scene sets them up.
struct Stage {
  Stage() {
    for (int i = 0; i < 2; ++i) {
      auto cart = std::make_shared<WarehouseWorkerNode>();
      // Carts start out locked and would never move, even with a manager.
      cart->SetLocked(false);
      warehouse->AddChild(cart);
    }
    warehouse->ApplyEffects(Level(20, S / 200, 2));
    elevator->ApplyEffects(Level(40, S / 100, 1));
    top->ConnectOutput(warehouse, 4.0f);
    warehouse->ConnectOutput(sink, 6.0f);
    elevator->ConnectOutput(top, 2.0f);
    for (int floor = 0; floor < 2; ++floor) {
      auto source = std::make_shared<ProductionSourceNode>();
      auto line = std::make_shared<ProductionCompositeNode>();
      auto storage = std::make_shared<ProductionStorageNode>();
      for (int i = 0; i < 3; ++i) {
        auto worker = std::make_shared<ProductionWorkerNode>();
        // The first two workers are unlocked, in line with the worker count of 2 applied below;
        // the third stays locked.
        worker->SetLocked(i >= 2);
        line->AddChild(worker);
      }
      line->ApplyEffects(Level(10, S / 400, 2));
      source->ConnectOutput(line, 3.0f);
      line->ConnectOutput(storage, 3.0f);
      // The storages hang on the elevator at 3 and 6, so it passes the first floor on its way to
      // the second.
      storage->ConnectOutput(elevator, 3.0f * static_cast<float>(floor + 1));
      line->SetActiveManager(std::make_shared<Manager>());
      // No other member refers to the floor nodes, so this list keeps them alive for as long as
      // the stage.
      keep.insert(keep.end(), {source, line, storage});
    }
    elevator->SetActiveManager(std::make_shared<Manager>());
    warehouse->SetActiveManager(std::make_shared<Manager>());
  }

  std::shared_ptr<WarehouseSinkNode> sink = std::make_shared<WarehouseSinkNode>();
  std::shared_ptr<WarehouseCompositeNode> warehouse = std::make_shared<WarehouseCompositeNode>();
  std::shared_ptr<TransportStorageNode> top = std::make_shared<TransportStorageNode>();
  std::shared_ptr<TransportWorkerNode> elevator = std::make_shared<TransportWorkerNode>();
  std::vector<NodePtr> keep;
};

TEST(HeadlessStageTest, AManagedStageDeliversToItsSinkFrameByFrame) {
  Platform::GameLoop loop;
  Platform::HeadlessDriver driver(loop);
  auto clock = std::make_shared<DefaultSimulationTimeProvider>(loop);
  auto simulation = std::make_shared<SimulationImpl>("stage1", clock, loop);
  Stage stage;
  simulation->RegisterRootNode(stage.sink);

  BigInteger wallet;
  int payouts = 0;
  // The subscriber is in place before Connect is called, so no payment from then on can be missed.
  auto pay = stage.sink->Subscribe([&](const VLResource& amount) {
    wallet += amount.Amount();
    ++payouts;
  });
  auto connection = stage.sink->Connect();
  int64_t lastSimTime = 0;
  auto frames = simulation->StartSim().Subscribe([&](const SimFrameStats& s) { lastSimTime = s.SimTime; });

  driver.RunFrames(3000);  // a minute of frames of 20 ms
  EXPECT_EQ(lastSimTime, 60'000);
  EXPECT_GT(payouts, 1);
  EXPECT_GT(wallet, 0);

  // A minute more at once: the stage keeps paying, and its estimate is a positive rate.
  const BigInteger before = wallet;
  simulation->StopSim();
  // These calls replace the frames, again 3,000 x 20 = 60,000 ms. One long step would not do the
  // same for a worker, which drops the time left over when a phase ends.
  for (int i = 0; i < 3000; ++i) simulation->TimeElapsed(20);
  EXPECT_GT(wallet, before);
  EXPECT_GT(simulation->CalculateIdleCash(60'000), 0);
}

}  // namespace
}  // namespace Velmora::Mintwell

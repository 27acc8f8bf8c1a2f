// A full stage: 30 floors at their largest worker count (8), the elevator and 8 carts, every
// machine managed, with top-level attribute values. Measures one fixed-step frame of 20 ms and
// one TimeElapsed of an hour (a single visit, so it should cost about the same).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Loop/GameLoop.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationImpl.h"

namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

// The least a node needs from a manager. It holds its node weakly, because the node is handed the
// manager as a shared pointer and a strong pointer back could keep both alive for good. Node()
// gives null once the node is gone.
class BenchManager final : public IManager {
 public:
  const std::string& ID() const override { return id_; }
  NodePtr Node() const override { return node_.lock(); }
  void SetNode(const NodePtr& node) override { node_ = node; }

 private:
  std::string id_ = "manager";
  std::weak_ptr<INode> node_;
};

// The values are decimal text because they do not fit an integer type: even the floor's capacity,
// about 3.8e19, is above the largest unsigned 64-bit number, about 1.8e19. Level() parses them
// into BigInteger.
struct LevelValues {
  const char* capacity;
  const char* loading;
  const char* movement;
  const char* unloading;
  int workers;
};

// The last entries of the floor, elevator and cart level tables.
constexpr LevelValues kFloor{"37906636208001800000", "189533181040009000000000000", "72000000",
                             "189533181040009000000000000", 8};
constexpr LevelValues kElevator{"28454393875563100000000000000000000000000000000000",
                                "189695959170420666666666666666666666666666666666666666666", "264000000",
                                "189695959170420666666666666666666666666666666666666666666", 1};
constexpr LevelValues kCarts{"28454393875563100000000000000000000000000000000000",
                             "189695959170420666666666666666666666666666666666666666666", "132000000",
                             "189695959170420666666666666666666666666666666666666666666", 8};

AttributeEffects Level(const LevelValues& v) {
  const auto make = [](const char* key, const BigInteger& value) -> AttributeEffectPtr {
    return std::make_shared<AttributeEffect>("Level", key, AttributeEffectOperation::Override, value);
  };
  // Five Override effects, one for each attribute of a level. The worker count is a plain int that
  // converts to BigInteger in the call, so only the other four are parsed.
  return {make(AttributeKeys::CAPACITY, BigInteger::Parse(v.capacity)),
          make(AttributeKeys::LOADING_SPEED, BigInteger::Parse(v.loading)),
          make(AttributeKeys::MOVEMENT_SPEED, BigInteger::Parse(v.movement)),
          make(AttributeKeys::UNLOADING_SPEED, BigInteger::Parse(v.unloading)),
          make(AttributeKeys::WORKER_COUNT, v.workers)};
}

// Child has to be named by the caller, while Composite is deduced from the argument. Each child is
// unlocked before it joins, so the composite is never handed a locked one.
template <class Child, class Composite>
void AddChildren(Composite& composite, int count) {
  for (int i = 0; i < count; ++i) {
    auto child = std::make_shared<Child>();
    child->SetLocked(false);
    composite.AddChild(child);
  }
}

struct BenchStage {
  BenchStage() {
    // Carts are children of the warehouse, so their number is set by adding nodes as well as by
    // the worker count effect. The elevator is a single worker node and has no children to add.
    AddChildren<WarehouseWorkerNode>(*warehouse, kCarts.workers);
    warehouse->ApplyEffects(Level(kCarts));
    elevator->ApplyEffects(Level(kElevator));
    top->ConnectOutput(warehouse, 4.0f);
    warehouse->ConnectOutput(sink, 6.0f);
    elevator->ConnectOutput(top, 2.0f);
    for (int floor = 0; floor < 30; ++floor) {
      auto source = std::make_shared<ProductionSourceNode>();
      auto line = std::make_shared<ProductionCompositeNode>();
      auto storage = std::make_shared<ProductionStorageNode>();
      AddChildren<ProductionWorkerNode>(*line, kFloor.workers);
      line->ApplyEffects(Level(kFloor));
      source->ConnectOutput(line, 6.0f);
      line->ConnectOutput(storage, 4.0f);
      // Goods flow from source to line, storage, elevator, top storage, warehouse and sink. The
      // second argument grows with the floor, from 3 for floor 0 to 90 for floor 29, so the floors
      // differ in their link to the elevator.
      storage->ConnectOutput(elevator, 3.0f * static_cast<float>(floor + 1));
      line->SetActiveManager(std::make_shared<BenchManager>());
      // Keeps the floor's nodes for as long as the stage lives, whatever the connections
      // themselves hold.
      nodes.insert(nodes.end(), {source, line, storage});
    }
    elevator->SetActiveManager(std::make_shared<BenchManager>());
    warehouse->SetActiveManager(std::make_shared<BenchManager>());
    // Subscribed before Connect(), so that no payment is missed. The callback captures this, so a
    // stage must stay where it was built and not be copied or moved.
    income = sink->Subscribe([this](const VLResource& amount) { wallet += amount.Amount(); });
    connection = sink->Connect();
  }

  std::shared_ptr<WarehouseSinkNode> sink = std::make_shared<WarehouseSinkNode>();
  std::shared_ptr<WarehouseCompositeNode> warehouse = std::make_shared<WarehouseCompositeNode>();
  std::shared_ptr<TransportStorageNode> top = std::make_shared<TransportStorageNode>();
  std::shared_ptr<TransportWorkerNode> elevator = std::make_shared<TransportWorkerNode>();
  std::vector<NodePtr> nodes;
  BigInteger wallet;
  Velmora::Platform::Disposable income;
  Velmora::Platform::Disposable connection;
};

struct BenchSimulation {
  BenchSimulation() {
    // The constructor body runs after all members are built, so the stage is fully wired here
    // although it is declared last.
    simulation->RegisterRootNode(stage.sink);
    // Ten minutes in, so every worker is somewhere in its cycle.
    for (int i = 0; i < 30'000; ++i) simulation->TimeElapsed(20);
  }
  // Declared first because the clock and the simulation are both built from it. Members are
  // destroyed in reverse, so the loop outlives them.
  Velmora::Platform::GameLoop loop;
  std::shared_ptr<DefaultSimulationTimeProvider> clock =
      std::make_shared<DefaultSimulationTimeProvider>(loop);
  std::shared_ptr<SimulationImpl> simulation = std::make_shared<SimulationImpl>("stage1", clock, loop);
  BenchStage stage;
};

void BM_FixedStepFrame20ms(benchmark::State& state) {
  BenchSimulation bench;
  // The subscription is kept in a variable for the whole measurement, and the loop's fixed steps
  // then drive the simulation. Calling TimeElapsed directly, as the other benchmarks do, would
  // leave out the loop's share.
  auto frames =
      bench.simulation->StartSim().Subscribe([](const SimFrameStats& s) { benchmark::DoNotOptimize(s); });
  for (auto _ : state) bench.loop.AdvanceFixedStep();
  // A stage that is wired wrongly could run fast and pay nothing, which would make the time
  // meaningless. The wallet also holds the income of the ten-minute warm-up, so even a short run
  // has something to check.
  if (bench.stage.wallet.IsZero()) state.SkipWithError("the stage paid nothing");
}

void BM_TimeElapsedOneHour(benchmark::State& state) {
  BenchSimulation bench;
  // 3'600'000 ms is one hour. The state is not reset, so each iteration starts where the last hour
  // ended.
  for (auto _ : state) bench.simulation->TimeElapsed(3'600'000);
}

void BM_IdleCashEstimate(benchmark::State& state) {
  BenchSimulation bench;
  for (auto _ : state) benchmark::DoNotOptimize(bench.simulation->CalculateIdleCash(60'000));
}

BENCHMARK(BM_FixedStepFrame20ms)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TimeElapsedOneHour)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleCashEstimate)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

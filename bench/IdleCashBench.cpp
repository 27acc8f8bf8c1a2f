// The offline catch-up of an eight-hour absence over every stage of the content set, beside the
// replay of the same absence stepped 20 ms at a time for one stage; and, once per run, the
// closed-form hourly estimate of a stage against a 20 ms replay of that hour.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Platform/Reactive/Subject.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;
constexpr int64_t kHour = 3'600'000;
constexpr int64_t kFrameMs = 20;

class BenchManager final : public IManager {
 public:
  const std::string& ID() const override { return id_; }
  NodePtr Node() const override { return node_.lock(); }
  void SetNode(const NodePtr& node) override { node_ = node; }

 private:
  std::string id_ = "manager";
  std::weak_ptr<INode> node_;
};

class NoAnalytics final : public IAnalyticsEventLog {
 public:
  void LogEvent(const std::string&, const Velmora::Platform::AnalyticsParameters&) override {}
  Velmora::Platform::AnalyticsParameters GetAccumulatedSessionTime(
      Velmora::Platform::AnalyticsParameters p) override {
    return p;
  }
};

// Every stage of the content set with a simulation, the economy around them, and the calculator.
struct Rig {
  // floors: how many floors of each stage are built and managed; levels: levels added to each.
  Rig(int floors, int levels) {
    data->Initialize();
    context->nodeFactoryCollection = factories;
    factories->Initialize();
    inventory->Initialize();
    managers->Initialize();
    adBoost->Initialize();
    for (const auto& [id, factory] : *factories) {
      simulations->CreateSimulation(id, false);
      auto& nodes = dynamic_cast<NodeFactory&>(*factory);
      simulations->GetSimulation(id)->RegisterRootNode(nodes.RootNode());
      Play(nodes, floors, levels);
    }
  }
  ~Rig() { inventory->SetManagerCollection(nullptr); }

  // Builds the floors, raises every machine and gives each a manager, as a player would.
  static void Play(NodeFactory& nodes, int floors, int levels) {
    std::vector<std::string> machines = {"WarehouseComposite", "Elevator"};
    for (int floor = 1; floor <= floors; ++floor) {
      const std::string id =
          std::string("WorkerComposite_") + (floor < 10 ? "0" : "") + std::to_string(floor);
      if (nodes.ContainsKey(id)) machines.push_back(id);
    }
    for (const std::string& machine : machines) {
      const int32_t reached = nodes[machine]->Level();
      const int32_t target = std::max(1, reached + levels);
      if (target > reached) nodes.Upgrade(machine, target - reached);
      nodes[machine]->SetActiveManager(std::make_shared<BenchManager>());
      nodes[machine]->SetActive(true);
      if (const auto* line = dynamic_cast<const CompositeNode*>(nodes[machine].get())) {
        for (size_t i = 0; i < line->Children().size(); ++i) {
          const bool locked = BigInteger(static_cast<long long>(i)) >= line->WorkerCount();
          if (auto worker = std::dynamic_pointer_cast<WorkerNode>(line->Children()[i]))
            worker->SetLocked(locked);
        }
      }
    }
  }

  // What the stage's sink receives when its graph is stepped `ms` in 20 ms frames.
  BigInteger Replay(const std::string& stage, int64_t ms) {
    auto sink =
        std::dynamic_pointer_cast<SinkNode>(simulations->GetSimulation(stage)->Registrations().front());
    BigInteger income;
    auto connection = sink->Connect();
    auto subscription =
        sink->Subscribe([&income](const VLResource& delivered) { income += delivered.Amount(); });
    for (int64_t t = 0; t < ms; t += kFrameMs) sink->Visit(kFrameMs);
    return income;
  }

  Velmora::Platform::GameLoop loop;
  std::shared_ptr<DataManager> data =
      std::make_shared<DataManager>(std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR));
  std::shared_ptr<GlobalAttributesContainer> global = [] {
    GlobalAttributesContainer::ResetInstance();
    return GlobalAttributesContainer::Create();
  }();
  std::shared_ptr<NodeContext> context = std::make_shared<NodeContext>();
  std::shared_ptr<NodeFactoryCollection> factories = std::make_shared<NodeFactoryCollection>(
      [this](std::type_index) { return std::make_shared<NodeFactory>(context, data, nullptr); }, data);
  std::shared_ptr<SimulationControllerImpl> simulations = std::make_shared<SimulationControllerImpl>(
      std::make_shared<SimulationFactory>(std::make_shared<DefaultSimulationTimeProvider>(loop), loop));
  std::shared_ptr<InventoryManager> inventory = std::make_shared<InventoryManager>();
  Velmora::Platform::Subject<FrameStats> frames, offline;
  Velmora::Platform::ManualScheduler scheduler;
  std::shared_ptr<ManagerCollection> managers = std::make_shared<ManagerCollection>(
      data,
      std::make_shared<GachaManager>(data, std::make_shared<NoAnalytics>(),
                                     std::make_shared<Velmora::Platform::RandomGenerator>(1)),
      frames.AsObservable(), inventory, std::make_shared<Velmora::Platform::ManualUtcClock>(),
      std::make_shared<Velmora::Platform::RandomGenerator>(2));
  std::shared_ptr<BoostController> boosts =
      std::make_shared<BoostController>(frames.AsObservable(), inventory, data, simulations);
  std::shared_ptr<AdBoostController> adBoost =
      std::make_shared<AdBoostController>(data, frames.AsObservable(), global, simulations);
  IdleCashCalculator idleCash{boosts,
                              {frames.AsObservable(), offline.AsObservable(), &scheduler,
                               [] { return Velmora::Platform::DateTime(2026, 6, 1, 12, 0, 0); }},
                              simulations,
                              inventory,
                              data,
                              [this] {
                                const GeneralSettings& g = *data->generalSettings();
                                return IdleCashSettings{
                                    g.DEFAULT_IDLE_CASH_MULTIPLIER, g.DEFAULT_IDLE_CASH_AD_BOOST_MULTIPLIER,
                                    g.IDLE_CASH_MIN_OFFLINE_TIME, g.IDLE_CASH_MAX_OFFLINE_TIME};
                              },
                              global,
                              adBoost,
                              managers};
};

// Every stage, five floors raised 50 levels, with a one-hour boost running out inside the
// absence and the ad boost running: the catch-up takes two chunks.
void BM_CatchUpEightHoursAllStages(benchmark::State& state) {
  Rig rig(5, 50);
  const auto all = rig.simulations->GetAllSimulation();
  // The catch-up logs one line per stage and chunk; kept in memory here, not printed.
  Velmora::Platform::LogCapture log;
  for (auto _ : state) {
    state.PauseTiming();
    log.Clear();
    rig.inventory->BoostInventory()->SetItem("boost_x2_1h", 1);
    rig.boosts->UseBoost("boost_x2_1h");
    rig.adBoost->Apply(all);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rig.idleCash.HandleOfflineTimeElapsedAndCalculateIdleCash(all, 8 * kHour));
  }
  state.counters["stages"] = static_cast<double>(all.size());
}
BENCHMARK(BM_CatchUpEightHoursAllStages)->Unit(benchmark::kMillisecond);

// The same absence for one stage, stepped as the screen would step it.
void BM_ReplayEightHoursOneStage(benchmark::State& state) {
  Rig rig(5, 50);
  for (auto _ : state) benchmark::DoNotOptimize(rig.Replay("stage1", 8 * kHour));
}
BENCHMARK(BM_ReplayEightHoursOneStage)->Unit(benchmark::kMillisecond)->Iterations(1);

// Closed-form hour against a 20 ms replay of the hour after ten minutes of warm-up.
void Accuracy(benchmark::State& state, int floors, int levels) {
  Rig rig(floors, levels);
  const auto sim = rig.simulations->GetSimulation("stage1");
  rig.Replay("stage1", 10 * 60'000);
  const BigInteger estimate = sim->CalculateIdleCash(kHour);
  BigInteger replay;
  for (auto _ : state) replay = rig.Replay("stage1", kHour);
  // Each line's own hourly flow, to show which one the estimate takes as the bottleneck.
  auto& nodes = dynamic_cast<NodeFactory&>(*rig.factories->Item("stage1"));
  state.counters["carts"] = nodes["WarehouseComposite"]->EstimateFlow(kHour)->Value().ToDouble();
  state.counters["elevator"] = nodes["Elevator"]->EstimateFlow(kHour)->Value().ToDouble();
  state.counters["estimate"] = estimate.ToDouble();
  state.counters["replay"] = replay.ToDouble();
  state.counters["ratio"] = replay.IsZero() ? 0.0 : estimate.ToDouble() / replay.ToDouble();
}
void BM_AccuracyOneManagedFloor(benchmark::State& state) { Accuracy(state, 1, 0); }
void BM_AccuracyFullStage(benchmark::State& state) { Accuracy(state, 10, 50); }
BENCHMARK(BM_AccuracyOneManagedFloor)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AccuracyFullStage)->Unit(benchmark::kMillisecond)->Iterations(1);
// The full stage's gap by the number of floors: the elevator's estimate takes every trip down
// to the last floor, while the elevator turns back as soon as it is full.
void BM_AccuracyOneRaisedFloor(benchmark::State& state) { Accuracy(state, 1, 50); }
void BM_AccuracyTwoRaisedFloors(benchmark::State& state) { Accuracy(state, 2, 50); }
BENCHMARK(BM_AccuracyOneRaisedFloor)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AccuracyTwoRaisedFloors)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// A level-up through the player's operation (its quote, the raise, the lines' workers, the
// save's stage data, the charge, the analytics event and the completed event) against the bare
// factory raise it wraps and against the same work done by hand. Target: the operation adds
// nothing measurable to a level-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "App/Operations/LevelUpOperations.h"
#include "App/Operations/LineActivity.h"
#include "App/Operations/OperationEvents.h"
#include "App/Operations/OperationsInstaller.h"
#include "App/Operations/PlayerOperations.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/IBackendAnalytics.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace {

namespace M = Velmora::Mintwell;
namespace O = Velmora::Grillhaus::Operations;
using Velmora::Platform::BigInteger;
using Velmora::Platform::DiContainer;

constexpr const char* kLine = "WorkerComposite_01";

// The analytics back end of a shipped game: events leave and nothing piles up in memory.
class DiscardingBackend final : public Velmora::Platform::IBackendAnalytics {
 public:
  void LogEvent(const std::string&, const std::optional<Velmora::Platform::AnalyticsParameters>&) override {}
};

// The whole model of a new player on stage 1, with the operations over it and a screen's worth of
// subscribers to the completed event.
class BenchModel {
 public:
  BenchModel() {
    Velmora::Platform::Log::AddSink([](const Velmora::Platform::LogEntry&) {});
    M::GlobalAttributesContainer::ResetInstance();
    container_.Install<M::ModelInstaller>(M::ModelInstaller::Settings{
        VELMORA_DATA_DIR,
        {std::filesystem::temp_directory_path().string(), "operations-bench"},
        loop_,
        std::make_shared<Velmora::Platform::ManualUtcClock>(Velmora::Platform::DateTime(2026, 3, 14)),
        std::make_shared<Velmora::Platform::RandomGenerator>(3),
        std::make_shared<DiscardingBackend>(),
        std::make_shared<Velmora::Platform::RecordingSocialAppEvents>(),
        std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>()});
    container_.Install<O::OperationsInstaller>();
    container_.Start();
    container_.Resolve<Velmora::GameSave::PlayerSaveDataManager>()->LoadPlayerSave();
    factories_ = container_.Resolve<M::NodeFactoryCollection>();
    factories_->SetActiveFactoryId("stage1");
    levelUps_ = container_.Resolve<O::LevelUpOperations>();
    subscription_ = container_.Resolve<O::OperationEvents>()->OnNodeLeveledUp().Subscribe(
        [this](const O::NodeLeveledUp& e) { heard_ += e.to; });
    maxLevel_ = Factory().Stage()->Item(kLine)->GetMaxLevel();
    inventory_ = container_.Resolve<M::InventoryManager>();
    save_ = container_.Resolve<Velmora::GameSave::PlayerSaveDataManager>();
    analytics_ = container_.Resolve<M::AnalyticsEventController>();
  }
  ~BenchModel() { M::GlobalAttributesContainer::ResetInstance(); }

  M::NodeFactory& Factory() { return *factories_->ActiveFactory(); }
  O::LevelUpOperations& LevelUps() { return *levelUps_; }
  void LevelUpByHand() {
    auto& factory = Factory();
    const auto& design = *factory.Stage()->Item(kLine);
    if (factory[kLine]->Level() >= design.GetMaxLevel()) return;
    const std::string& currency = factory.Stage()->Currency();
    if (!M::IInventoryExtensions::TryDeduct(*inventory_->Wallet(), currency,
                                            factory.GetNodeUpgradeCost(kLine, 1).second))
      return;
    benchmark::DoNotOptimize(
        design.GetUpgradeSuperCashReward(factory[kLine]->Level(), factory[kLine]->Level() + 1, true));
    factory.Upgrade(kLine, 1);
    O::ApplyProductionLineActivity(factory);
    save_->UpdatePlayerData(factory);
    auto parameters =
        analytics_->GetStageCommonParameters(analytics_->GetAccumulatedSessionTime(std::nullopt));
    parameters.Set("machine_id", kLine);
    analytics_->LogEvent("machine_upgraded", parameters);
  }
  // Back to level 1 with money for every level, once the line nears its last one.
  void RestartWhenNearTheTop(benchmark::State& state) {
    if (Factory()[kLine]->Level() < maxLevel_ - 1) return;
    state.PauseTiming();
    Factory().ResetNode(kLine);
    if (Factory()[kLine]->Level() == 0) Factory().Upgrade(kLine, 1);
    container_.Resolve<M::InventoryManager>()->Wallet()->SetItem(Factory().Stage()->Currency(),
                                                                 BigInteger::Pow(BigInteger(10), 300));
    state.ResumeTiming();
  }

 private:
  std::shared_ptr<Velmora::Platform::GameLoop> loop_ = std::make_shared<Velmora::Platform::GameLoop>();
  DiContainer container_;
  std::shared_ptr<M::NodeFactoryCollection> factories_;
  std::shared_ptr<O::LevelUpOperations> levelUps_;
  std::shared_ptr<M::InventoryManager> inventory_;
  std::shared_ptr<Velmora::GameSave::PlayerSaveDataManager> save_;
  std::shared_ptr<M::AnalyticsEventController> analytics_;
  Velmora::Platform::Disposable subscription_;
  int64_t heard_ = 0;
  int32_t maxLevel_ = 0;
};

BenchModel& Model() {
  static BenchModel model;
  return model;
}

void BM_FactoryUpgrade(benchmark::State& state) {
  BenchModel& model = Model();
  for (auto _ : state) {
    model.RestartWhenNearTheTop(state);
    model.Factory().Upgrade(kLine, 1);
  }
}

// The same level-up's work done by hand, as the driver did it before the operations: check and
// charge, raise, the lines' workers, the save's stage data, the analytics event.
void BM_LevelUpByHand(benchmark::State& state) {
  BenchModel& model = Model();
  for (auto _ : state) {
    model.RestartWhenNearTheTop(state);
    model.LevelUpByHand();
  }
}

void BM_LevelUpOperation(benchmark::State& state) {
  BenchModel& model = Model();
  for (auto _ : state) {
    model.RestartWhenNearTheTop(state);
    benchmark::DoNotOptimize(model.LevelUps().LevelUp(kLine, 1));
  }
}

void BM_LevelUpQuote(benchmark::State& state) {
  BenchModel& model = Model();
  for (auto _ : state) benchmark::DoNotOptimize(model.LevelUps().QuoteLevelUp(kLine, 50));
}

BENCHMARK(BM_FactoryUpgrade)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelUpByHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelUpOperation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelUpQuote)->Unit(benchmark::kMicrosecond);

}  // namespace

// Writing and reading the "SimState" and "Inventory" records: one full 30-floor stage, and all
// seven stages full. Target: the whole model's records written in under 2 ms and read in under 3 ms.
// Reading restores into the live model, as loading does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "GameSave/Formats/ControllerSaveConverters.h"
#include "GameSave/Formats/GeneratedResolver.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "PlayedStage.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace {

namespace M = Velmora::Mintwell;
using namespace Velmora::GameSave;
using Velmora::Platform::DiContainer;

// The model of one process with every floor of the chosen stages raised and managed.
class BenchModel {
 public:
  // The order matters: the container is started before anything is resolved from it, the stages
  // are trimmed and played next, and the converters and values used by the benchmarks are made
  // last from the finished model.
  explicit BenchModel(size_t stages) {
    Velmora::Platform::Log::AddSink([](const Velmora::Platform::LogEntry&) {});
    // The attributes live in one process-wide instance, so it is reset before the model is wired,
    // and again in the destructor.
    M::GlobalAttributesContainer::ResetInstance();
    // A manual clock set to a fixed date and a generator with a fixed seed make the played model,
    // and so the record sizes, repeatable between runs.
    container_.Install<M::ModelInstaller>(M::ModelInstaller::Settings{
        VELMORA_DATA_DIR,
        {std::filesystem::temp_directory_path().string(), "formats-bench"},
        loop_,
        std::make_shared<Velmora::Platform::ManualUtcClock>(Velmora::Platform::DateTime(2026, 3, 14)),
        std::make_shared<Velmora::Platform::RandomGenerator>(3),
        std::make_shared<Velmora::Platform::RecordingBackendAnalytics>(),
        std::make_shared<Velmora::Platform::RecordingSocialAppEvents>(),
        std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>()});
    container_.Start();
    resolver_ = GeneratedResolver::Create(container_);
    auto factories = container_.Resolve<M::NodeFactoryCollection>();
    auto simulations = container_.Resolve<M::SimulationController>();
    // The keys are held in a vector of their own, so removing factories below does not disturb the
    // loop. With one stage asked for, removal starts at index 1.
    std::vector<std::string> ids = factories->Keys();
    // A stage played alone: the other stages' factories are left out of the record.
    for (size_t i = stages; i < ids.size(); ++i) factories->factories.Remove(ids[i]);
    // The minimum matters when the content set has fewer stages than asked for: a plain resize
    // would append empty ids, which would then be played. At least one id must remain for the
    // front() calls.
    ids.resize(std::min(stages, ids.size()));
    for (const std::string& stage : ids) Velmora::Bench::PlayStageFully(container_, stage);
    simulations->SetActive(ids.front());
    factories->SetActiveFactoryId(ids.front());
    simState_ = std::make_unique<SimulationSaveConverter>(simulations);
    inventory_ = std::make_unique<InventorySaveConverter>(container_.Resolve<M::InventoryManager>());
    // Wrapping the controllers once here keeps that step out of the timed writes.
    simValue_ = SaveValue::From(simulations);
    inventoryValue_ = SaveValue::From(container_.Resolve<M::InventoryManager>());
  }
  ~BenchModel() {
    // This body runs before the members are destroyed, so the resolver is disposed while the
    // container it was created from still exists.
    resolver_->Dispose();
    M::GlobalAttributesContainer::ResetInstance();
  }

  // Value takes the same flag, and the two must be called with equal flags so that a converter is
  // given its own controller.
  GameSaveConverter& Converter(bool simState) { return simState ? *simState_ : *inventory_; }
  const SaveValue& Value(bool simState) const { return simState ? simValue_ : inventoryValue_; }

 private:
  // Declared ahead of the container, so this reference to the loop is released after the container
  // is destroyed.
  std::shared_ptr<Velmora::Platform::GameLoop> loop_ = std::make_shared<Velmora::Platform::GameLoop>();
  DiContainer container_;
  std::shared_ptr<GeneratedResolver> resolver_;
  std::unique_ptr<GameSaveConverter> simState_;
  std::unique_ptr<GameSaveConverter> inventory_;
  SaveValue simValue_;
  SaveValue inventoryValue_;
};

// Both models are built on the first call, whichever is asked for, and then kept until the process
// ends. The benchmarks call this before their loop, so the costly construction is not timed, and
// repeated runs share the models. A count other than 1 selects the seven-stage one.
BenchModel& Model(size_t stages) {
  static BenchModel one(1);
  static BenchModel seven(7);
  return stages == 1 ? one : seven;
}

// Arguments: stages (1 or 7), record (1 "SimState", 0 "Inventory").
void BM_Write(benchmark::State& state) {
  BenchModel& model = Model(static_cast<size_t>(state.range(0)));
  const bool simState = state.range(1) != 0;
  size_t bytes = 0;
  for (auto _ : state) {
    auto written = model.Converter(simState).Serialize(model.Value(simState));
    bytes = written.bytes.size();
    benchmark::DoNotOptimize(written);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  // The size inside the LZ4 framing: what the formatters wrote.
  const auto written = model.Converter(simState).Serialize(model.Value(simState));
  // Done after the loop so that unwrapping is not timed. Set against the "bytes" counter, it shows
  // what compression saves.
  state.counters["plain"] = static_cast<double>(Lz4Unwrap(written.bytes, MessagePackLimits{}).size());
}

// The record is written once before timing, and each pass then restores that same record, so the
// loop measures reading alone.
void BM_Read(benchmark::State& state) {
  BenchModel& model = Model(static_cast<size_t>(state.range(0)));
  const bool simState = state.range(1) != 0;
  const auto written = model.Converter(simState).Serialize(model.Value(simState));
  for (auto _ : state) {
    benchmark::DoNotOptimize(model.Converter(simState).Deserialize(written.typeName, written.bytes));
  }
}

// The product gives four runs, two stage counts times two records. The names follow the argument
// order, so range(0) is the stage count and range(1) the record flag.
BENCHMARK(BM_Write)
    ->ArgsProduct({{1, 7}, {1, 0}})
    ->ArgNames({"stages", "simState"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read)
    ->ArgsProduct({{1, 7}, {1, 0}})
    ->ArgNames({"stages", "simState"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

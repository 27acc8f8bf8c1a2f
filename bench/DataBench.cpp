// Loading the whole content set, and building every stage's node factory from it; the peak
// resident memory of the process is reported with each run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "Economy/Data/DataManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"

namespace {

using namespace Velmora::Mintwell;

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::shared_ptr<DataManager> Load() {
  auto data =
      std::make_shared<DataManager>(std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR));
  data->Initialize();
  return data;
}

std::shared_ptr<NodeFactoryCollection> Build(const std::shared_ptr<DataManager>& data) {
  auto context = std::make_shared<NodeContext>();
  auto collection = std::make_shared<NodeFactoryCollection>(
      [context, data](std::type_index) { return std::make_shared<NodeFactory>(context, data, nullptr); },
      data);
  context->nodeFactoryCollection = collection;
  collection->Initialize();
  return collection;
}

void LoadContentSet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Load()->StageData()->Count());
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(LoadContentSet)->Unit(benchmark::kMillisecond)->Iterations(10);

void BuildEveryNodeFactory(benchmark::State& state) {
  const auto data = Load();
  for (auto _ : state) benchmark::DoNotOptimize(Build(data)->Count());
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(BuildEveryNodeFactory)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the start of the game does: both, in one go.
void LoadAndBuild(benchmark::State& state) {
  for (auto _ : state) {
    auto data = Load();
    benchmark::DoNotOptimize(Build(data)->Count());
  }
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(LoadAndBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

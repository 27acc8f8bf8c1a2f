// Loading the whole content set, and building every stage's node factory from it.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "Economy/Data/DataManager.h"

namespace {

using namespace Velmora::Mintwell;

void LoadContentSet(benchmark::State& state) {
  for (auto _ : state) {
    auto store = std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR);
    DataManager data(store);
    data.Initialize();
    benchmark::DoNotOptimize(data.StageData()->Count());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(LoadContentSet)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

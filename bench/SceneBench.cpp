// The scene layer's per-frame costs: stepping tweens, updating components, casting rays.
#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Physics.h"
#include "Platform/Tweens/TweenRunner.h"

using namespace Velmora::Platform;

namespace {

void TenThousandTweensOneFrame(benchmark::State& state) {
  TweenRunner runner;
  runner.SetCapacity(10000, 0);
  // The tweens capture references into this vector, so it gets its full size here and must not
  // grow or move while the runner lives.
  std::vector<float> values(10000, 0.0f);
  // Endless loops (-1) keep all 10000 tweens running, so each timed frame steps the same number of
  // them.
  for (float& v : values)
    runner.To([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1000.0f)
        .SetLoops(-1, LoopType::Yoyo);
  runner.Update(0.016f, 0.016f);  // first step reads the start values
  for (auto _ : state) {
    runner.Update(0.016f, 0.016f);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(TenThousandTweensOneFrame)->Unit(benchmark::kMicrosecond);

struct Spinner : Component {
  float angle = 0.0f;
  void Update() override { angle += static_cast<float>(World().Time().deltaTime); }
};

void TwoThousandObjectsOneFrame(benchmark::State& state) {
  SceneWorld world;
  auto scene = world.CreateScene("Bench");
  for (int i = 0; i < 2000; ++i) scene->CreateObject("o")->AddComponent<Spinner>();
  // One frame before timing keeps first-frame work out of the measurement.
  world.Frame(0.016);
  for (auto _ : state) world.Frame(0.016);
}
BENCHMARK(TwoThousandObjectsOneFrame)->Unit(benchmark::kMicrosecond);

void CastAllThousandColliders(benchmark::State& state) {
  SceneWorld world;
  auto scene = world.CreateScene("Bench");
  for (int i = 0; i < 1000; ++i) {
    auto o = scene->CreateObject("box");
    // The index splits into column, row and layer, two units apart: i = 457 gives column 7, row 5,
    // layer 4, so the position (14, 10, 13).
    o->GetTransform().SetPosition({static_cast<float>(i % 10) * 2.0f, static_cast<float>(i / 10 % 10) * 2.0f,
                                   static_cast<float>(i / 100) * 2.0f + 5.0f});
    o->AddComponent<BoxCollider>();
  }
  std::vector<RaycastHit> hits;
  hits.reserve(1000);
  // The ray runs along +z close to x = y = 0, the line of boxes 0, 100, ... 900, whose centres lie
  // at z = 5 to 23.
  const Ray ray({0.1f, 0.1f, 0.0f}, {0.0f, 0.0f, 1.0f});
  for (auto _ : state) {
    Physics::RaycastAll(world, ray, 1000.0f, AllLayers, QueryTriggerInteraction::UseGlobal, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(CastAllThousandColliders)->Unit(benchmark::kMicrosecond);

}  // namespace

// Paths the factory's animators evaluate every frame: a Catmull-Rom path of 12 points, plain and
// at constant speed (the shared buffers are warm after the first call).
#include <benchmark/benchmark.h>

#include <vector>

#include "App/Curves/Easing.h"
#include "App/Curves/Spline.h"

namespace {

using Velmora::Grillhaus::EasingType;
using Velmora::Grillhaus::Spline;

std::vector<glm::vec3> Path(int points) {
  std::vector<glm::vec3> path;
  for (int i = 0; i < points; ++i)
    path.emplace_back(static_cast<float>(i), static_cast<float>(i % 3), 0.5f * i);
  return path;
}

void BM_Interp(benchmark::State& state) {
  const auto path = Path(static_cast<int>(state.range(0)));
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Spline::Interp(path, t, EasingType::Quadratic));
    t = t >= 1.0f ? 0.0f : t + 0.001f;
  }
}
BENCHMARK(BM_Interp)->Arg(4)->Arg(12);

void BM_InterpConstantSpeed(benchmark::State& state) {
  const auto path = Path(static_cast<int>(state.range(0)));
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Spline::InterpConstantSpeed(path, t, EasingType::Sine));
    t = t >= 1.0f ? 0.0f : t + 0.001f;
  }
}
BENCHMARK(BM_InterpConstantSpeed)->Arg(12)->Arg(100);

}  // namespace

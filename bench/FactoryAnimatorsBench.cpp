// One frame of the factory's progress animators for a 30-floor stage: on each floor eight worker
// groups of three product models move through the machine, the crusher and placing animators
// follow them and the packing conveyor emits and plays its boxes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/Animators/AnimatorSynchronizer.h"
#include "FactoryScene/Animators/MovementAnimator.h"
#include "FactoryScene/Products/ProductAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace {

using namespace Velmora::Grillhaus;
using Velmora::Platform::SceneObject;

// Builds one scene before timing starts, then measures a frame in which the worker groups take a
// new position and the packing conveyors advance by a time step. The scene owns the animators; a
// Floor just points at those of its storey and hands them to the groups through the production
// line interface. The groups must be set up before the loop, because the loop does nothing but
// call Interp and Step on them.
constexpr int Floors = 30;
constexpr int WorkersPerFloor = 8;

// Owns none of the four animators: they are components in the scene, so the scene has to outlive
// the floor. The pointers start as null and are filled in during setup, and the play and event
// calls do nothing here.
class Floor : public IProductionLineAnimations {
 public:
  DecoAnimator* entering = nullptr;
  DecoAnimator* placing = nullptr;
  DecoAnimator* crushing = nullptr;
  AnimatorCloner* cloner = nullptr;
  void PlayReceivingAnimation(bool) override {}
  void PlaySendingAnimation(bool) override {}
  void HandleOnEventTrigger(const std::string&) override {}
  DecoAnimator* GetEnteringAnimator() const override { return entering; }
  DecoAnimator* GetPlacingAnimator() const override { return placing; }
  DecoAnimator* GetCrushingAnimator() const override { return crushing; }
  AnimatorCloner* GetPackingCloner() const override { return cloner; }
};

// The returned reference is to a component on the new child, which is why callers can keep its
// address after this function ends.
TranslateAnimator& Mover(SceneObject& parent, const std::string& name) {
  auto& move = parent.CreateChild(name)->AddComponent<TranslateAnimator>();
  move.Local = true;
  move.EndPoint = {0, -0.4f, 0};
  return move;
}

void BM_FactoryAnimatorsFrame(benchmark::State& state) {
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Factory");
  SceneObject& productTemplate = *scene->CreateObject("product");
  auto& content = productTemplate.AddComponent<ProductModelContent>();
  for (int i = 0; i < 3; ++i)
    content.contents[i] = productTemplate.CreateChild("form" + std::to_string(i)).get();
  productTemplate.SetActive(false);
  // The lambda captures the template by reference, so the factory may be called no later than this
  // function's scene lives.
  auto factory = std::make_shared<ProductModelContent::Factory>(world, [&] { return &productTemplate; });

  std::vector<std::unique_ptr<Floor>> floors;
  std::vector<ProductModelGroupAnimator*> groups;
  for (int f = 0; f < Floors; ++f) {
    SceneObject& root = *scene->CreateObject("floor" + std::to_string(f));
    auto floor = std::make_unique<Floor>();
    floor->entering = &Mover(root, "hopper");
    auto& placing = root.CreateChild("placing")->AddComponent<OffsetAnimatorSequence>();
    for (int i = 0; i < 3; ++i) placing.Animators.push_back(&Mover(root, "drop" + std::to_string(i)));
    floor->placing = &placing;
    auto& crushing = root.CreateChild("press")->AddComponent<AnimatorSynchronizer>();
    crushing.Animators.push_back(&Mover(root, "stroke"));
    floor->crushing = &crushing;
    auto& cloner = root.CreateChild("conveyor")->AddComponent<AnimatorCloner>();
    cloner.animatorToClone = &Mover(cloner.GameObject(), "box");
    cloner.Setup();
    cloner.SetTime(1e9f);
    floor->cloner = &cloner;
    // Floors are stacked 1.6 apart, so floor 29 lies at 46.4, and the five keys of a path share
    // that height.
    const float y = 1.6f * static_cast<float>(f);
    const std::vector<glm::vec3> keys{{3.6f, y, 0}, {1.6f, y, 0}, {0.4f, y, 0}, {-0.8f, y, 0}, {-2.4f, y, 0}};
    for (int w = 0; w < WorkersPerFloor; ++w) {
      auto& group = root.CreateChild("worker" + std::to_string(w))->AddComponent<ProductModelGroupAnimator>();
      group.animationContent = &group.GameObject().CreateChild("content")->GetTransform();
      group.productModelFactory = factory;
      // The group gets the address of the heap object, which stays the same when the unique_ptr is
      // moved into floors below.
      group.ProductionLine = floor.get();
      group.Setup(nullptr, ProductModelGroupSettings{}, keys);
      groups.push_back(&group);
    }
    floors.push_back(std::move(floor));
  }

  float t = 0.0f;
  constexpr float Dt = 1.0f / 60;
  for (auto _ : state) {
    // One iteration adds 1/720, so a full cycle takes 720 iterations.
    t += Dt / 12.0f;  // a twelve-second cycle
    // Subtracting 1 instead of resetting to 0 keeps the overshoot.
    if (t >= 1.0f) t -= 1.0f;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      // Groups were added floor by floor, so the remainder is the worker's index and spreads a
      // floor's workers by 0 to 0.7. At t = 0.5 worker 6 reaches 1.1 and wraps to 0.1; the sum
      // stays below 2, so one subtraction is enough.
      float progress = t + 0.1f * static_cast<float>(i % WorkersPerFloor);
      if (progress >= 1.0f) progress -= 1.0f;
      groups[i]->Interp(progress);
    }
    for (const auto& floor : floors) floor->cloner->Step(Dt);
    // The results are left in scene objects and not returned, so this barrier makes the compiler
    // treat those writes as needed.
    benchmark::ClobberMemory();
  }
  state.counters["groups"] = static_cast<double>(groups.size());
}
BENCHMARK(BM_FactoryAnimatorsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// A frame of a running world allocates nothing once its lists have grown: counted here by
// replacing the global allocation functions for this test binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Platform/Animation/Animator.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Spatial/PhysicsRaycaster.h"
#include "Platform/Tweens/SceneTweens.h"

namespace {
// Atomic because allocations may come from any thread. Its constant initialization also means it
// is ready before dynamic initializers of other globals start allocating.
std::atomic<long> allocations{0};
}  // namespace

namespace {
// malloc(0) may return null, which the callers would take for exhaustion, so a zero-byte request
// asks for one byte.
void* Counted(std::size_t size) {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// The throwing forms must not return null, so a failed malloc becomes bad_alloc here, while the
// nothrow forms below pass the null on.
void* operator new(std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
// Every replaced delete ends in free because the matching new took its memory from malloc; the
// sized forms have no use for the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace Velmora::Platform;

namespace {

// Keeps all transforms changing, so the measured frames include the work of moved objects and not
// just an idle world.
struct Mover : Component {
  void Update() override {
    GetTransform().Translate({0.0f, 0.0f, static_cast<float>(World().Time().deltaTime)});
  }
};

// Fills a world with moving, animated, tweened and pickable objects, lets it settle, then requires
// exactly zero allocations over 100 further frames.
TEST(SteadyStateTest, AFrameOfAPopulatedWorldAllocatesNothing) {
  SceneWorld world;
  world.SetScreen({800, 600});
  auto scene = world.CreateScene("Main");
  // Not driven by the world, so each loop below has to update it next to world.Frame.
  TweenRunner runner;
  auto eye = scene->CreateObject("camera");
  eye->AddComponent<Camera>();
  eye->AddComponent<PhysicsRaycaster>();
  auto controller = std::make_shared<AnimatorController>("c");
  // The state names have 24 and 23 characters, more than the small-string buffers of the common
  // standard libraries hold, so copying one during a frame would show up in the count.
  controller->AddParameter({"on", AnimatorParameterType::Bool, 0.0f, 0, false})
      .AddState({"a-state-with-a-long-name", 1.0f, true, 1.0f, ""})
      .AddState({"another-long-state-name", 1.0f, true, 1.0f, ""})
      .AddTransition({"a-state-with-a-long-name", "another-long-state-name", {{"on"}}, -1.0f});
  // The boxes line up along z from 10 to 59 behind the screen centre, where the pointer is sent,
  // so a pick has many candidates.
  for (int i = 0; i < 50; ++i) {
    auto o = scene->CreateObject("machine");
    o->GetTransform().SetPosition({0.0f, 0.0f, 10.0f + static_cast<float>(i)});
    o->AddComponent<Mover>();
    o->AddComponent<BoxCollider>();
    o->AddComponent<Animator>().SetRuntimeAnimatorController(controller);
    TweenLocalRotation(runner, o->GetTransform(), glm::vec3(0, 180, 0), 2.0f).SetLoops(-1, LoopType::Yoyo);
  }
  auto fx = scene->CreateObject("fx");
  fx->AddComponent<ParticleSystem>().rateOverTime = 100.0f;
  EventSystem& events = world.Service<EventSystem>();
  // Warm up: starts run, lists and particle buffers reach their size, the pointer is known.
  for (int i = 0; i < 10; ++i) {
    world.Frame(0.016);
    runner.Update(0.016f, 0.016f);
    events.PointerMove(0, {400, 300});
  }
  // Taken after the warm-up, so setup and first-time list growth are left out. The final count is
  // read before the assertion can allocate anything itself.
  const long before = allocations.load();
  for (int i = 0; i < 100; ++i) {
    world.Frame(0.016);
    runner.Update(0.016f, 0.016f);
    events.PointerMove(0, {400, 300});
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace

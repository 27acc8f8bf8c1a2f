/*
 * Drives three small scene components through a real scene world and checks their effect after one
 * frame: a one-per-type component registry, a label that turns to the main camera, and a particle
 * rotation that counters its parent. The tests build their objects first and then call Frame,
 * since the per-frame components act only when the world advances.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "App/Util/BillboardText.h"
#include "App/Util/ParticleRotationFollower.h"
#include "App/Util/SingletonComponent.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Grillhaus {
namespace {

// Smallest component that takes part in the registry: it claims the slot on waking and gives it up
// on destruction. Without the Forget call, the slot would keep referring to a component that is
// gone.
struct Director : Velmora::Platform::Component {
  void Awake() override { SingletonComponent<Director>::InitSingleton(*this); }
  void OnDestroy() override { SingletonComponent<Director>::Forget(*this); }
};

TEST(SingletonComponentTest, TheFirstLiveComponentStaysAndLaterOnesDestroyThemselves) {
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto& first = scene->CreateObject("a")->AddComponent<Director>();
  auto& second = scene->CreateObject("b")->AddComponent<Director>();
  EXPECT_EQ(SingletonComponent<Director>::Instance(), &first);
  // Already destroyed before any frame has run, so the duplicate is turned away while it is being
  // added.
  EXPECT_TRUE(second.IsDestroyed());

  world.Destroy(first.GameObject());
  // The frame lets the destruction take effect; after it the slot is empty and a third component
  // can claim it.
  world.Frame(0.016);
  EXPECT_EQ(SingletonComponent<Director>::Instance(), nullptr);
  auto& third = scene->CreateObject("c")->AddComponent<Director>();
  EXPECT_EQ(SingletonComponent<Director>::Instance(), &third);
}

TEST(BillboardTextTest, FacesTheMainCameraEveryFrame) {
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto cameraObject = scene->CreateObject("Camera");
  cameraObject->SetTag(Velmora::Platform::Camera::MainCameraTag);
  cameraObject->AddComponent<Velmora::Platform::Camera>();
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto& label = scene->CreateObject("Label")->AddComponent<BillboardText>();
  world.Frame(0.016);
  // The camera sits at z = -10 and the label was never moved, so facing the camera means a forward
  // vector of (0, 0, -1). A dot product of 1 between unit vectors means they point the same way.
  const glm::vec3 forward = label.GetTransform().Forward();
  EXPECT_NEAR(glm::dot(forward, glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
}

TEST(ParticleRotationFollowerTest, TurnsTheFirstTenParticlesAgainstTheParentAndKeepsTheRest) {
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto parent = scene->CreateObject("Coin");
  parent->GetTransform().SetEulerAngles({0, 0, 30});
  auto effect = parent->CreateChild("Sparkles");
  auto& particles = effect->AddComponent<Velmora::Platform::ParticleSystem>();
  // With emission and autoplay off, the fifteen seeded particles are the only ones, so the indexes
  // checked below stay meaningful.
  particles.playOnAwake = false;
  particles.rateOverTime = 0;
  effect->AddComponent<ParticleRotationFollower>();
  std::vector<Velmora::Platform::Particle> seeded(15);
  // A lifetime of 100 far outlasts the single 0.016 frame, so none of them expires before being
  // read back.
  for (auto& p : seeded) p.remainingLifetime = p.startLifetime = 100.0f;
  particles.SetParticles(seeded.data(), 15);

  world.Frame(0.016);
  std::vector<Velmora::Platform::Particle> after(15);
  ASSERT_EQ(particles.GetParticles(after.data(), 15), 15);
  // The parent is turned by 30 about z, so particles 0 to 9 get -30 while 10 to 14 keep their
  // initial 0.
  for (int i = 0; i < 15; ++i) EXPECT_NEAR(after[i].rotation, i < 10 ? -30.0f : 0.0f, 1e-3f) << i;
}

}  // namespace
}  // namespace Velmora::Grillhaus

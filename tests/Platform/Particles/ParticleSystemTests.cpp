#include <gtest/gtest.h>

#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

using namespace Velmora::Platform;

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  // Settings must be in place before the object wakes, as an authored emitter's are.
  ParticleSystem& Make(SceneObject& object, bool playOnAwake) {
    object.SetActive(false);
    auto& p = object.AddComponent<ParticleSystem>();
    p.playOnAwake = playOnAwake;
    object.SetActive(true);
    return p;
  }

  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
};

TEST_F(ParticleTest, RateAndLifetimeOnASteppedClock) {
  auto o = scene_->CreateObject("fx");
  auto& p = o->AddComponent<ParticleSystem>();  // plays on awake
  p.rateOverTime = 10.0f;
  p.startLifetime = 0.95f;  // clear of the frame boundaries
  p.startSpeed = 2.0f;
  for (int i = 0; i < 5; ++i) world_.Frame(0.1);
  EXPECT_EQ(p.ParticleCount(), 5);
  for (int i = 0; i < 10; ++i) world_.Frame(0.1);
  EXPECT_EQ(p.ParticleCount(), 10);  // as many are born as die
  Particle first;
  ASSERT_EQ(p.GetParticles(&first, 1), 1);
  EXPECT_NEAR(first.position.z, 2.0f * first.Age(), 1e-4f);  // along forward at startSpeed
}

TEST_F(ParticleTest, AOneShotEmitterBurstsThenStopsWhenItsParticlesDie) {
  auto o = scene_->CreateObject("fx");
  auto& p = Make(*o, false);
  p.loop = false;
  p.duration = 1.0f;
  p.rateOverTime = 0.0f;
  p.startLifetime = 0.5f;
  p.bursts = {{0.0f, 3}, {0.5f, 2}};
  EXPECT_FALSE(p.IsPlaying());
  p.Play();
  world_.Frame(0.1);
  EXPECT_EQ(p.ParticleCount(), 3);
  world_.Frame(0.5);
  EXPECT_EQ(p.ParticleCount(), 2);  // the first three died at 0.5, two more were born
  world_.Frame(0.45);               // past the duration: the emitter stops, its last two live on
  EXPECT_FALSE(p.IsEmitting());
  EXPECT_TRUE(p.IsAlive());
  world_.Frame(0.1);
  EXPECT_FALSE(p.IsAlive());
  EXPECT_TRUE(p.IsStopped());
}

TEST_F(ParticleTest, StopAndClearReachChildrenAndEmitWorksWhileStopped) {
  auto parent = scene_->CreateObject("fx");
  auto child = parent->CreateChild("sparks");
  auto& a = Make(*parent, false);
  auto& b = Make(*child, false);
  a.Play();
  EXPECT_TRUE(b.IsPlaying());
  world_.Frame(0.5);
  EXPECT_GT(b.ParticleCount(), 0);
  a.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(b.ParticleCount(), 0);
  EXPECT_FALSE(a.IsAlive());
  a.Emit(4);
  EXPECT_EQ(a.ParticleCount(), 4);
  a.maxParticles = 5;
  a.Emit(4);
  EXPECT_EQ(a.ParticleCount(), 5);
}

TEST_F(ParticleTest, LiveParticlesCanBeReadAndRewritten) {
  auto o = scene_->CreateObject("fx");
  auto& p = Make(*o, false);
  p.Emit(3);
  std::vector<Particle> buffer(8);
  const int n = p.GetParticles(buffer.data(), 8);
  ASSERT_EQ(n, 3);
  buffer[0].position = {9, 9, 9};
  p.SetParticles(buffer.data(), 2);
  EXPECT_EQ(p.ParticleCount(), 2);
  p.GetParticles(buffer.data(), 1);
  EXPECT_EQ(buffer[0].position.x, 9.0f);
}

TEST_F(ParticleTest, TheTextureSheetFrameFollowsTheParticlesAge) {
  auto o = scene_->CreateObject("fx");
  auto& p = Make(*o, false);
  p.textureSheetEnabled = true;
  p.textureSheetTilesX = 2;
  p.textureSheetTilesY = 2;
  Particle q;
  q.startLifetime = 1.0f;
  for (auto [remaining, frame] :
       std::vector<std::pair<float, int>>{{1.0f, 0}, {0.7f, 1}, {0.4f, 2}, {0.01f, 3}}) {
    q.remainingLifetime = remaining;
    EXPECT_EQ(p.TextureSheetFrame(q), frame) << remaining;
  }
}

}  // namespace

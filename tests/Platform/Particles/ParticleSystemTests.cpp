/*
 * Runs particle systems inside a small scene and checks births, deaths, stopping, buffer access,
 * sheet frames, flight, emission directions and copying. A test creates an object, sets the public
 * fields of its ParticleSystem, and then moves time on through the world's Frame or the system's
 * own Step. No real clock is involved, so counts and positions can be worked out by hand from
 * rate, lifetime and speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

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
    // Adding the component to an active object would wake it at once, and a system that plays on
    // awake would start before the flag below is set.
    object.SetActive(false);
    auto& p = object.AddComponent<ParticleSystem>();
    p.playOnAwake = playOnAwake;
    object.SetActive(true);
    return p;
  }

  // Must stay declared before scene_, whose initializer calls it: members are built in the order
  // of declaration and destroyed in reverse.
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
  // Ten births a second is one per 0.1 s frame. With a life of 0.95 s, the particles aged 0 to 0.9
  // s are alive, which makes ten, and every further birth is matched by a death.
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
  // With no steady rate the bursts are the only source of particles, so the counts below are
  // exact.
  p.rateOverTime = 0.0f;
  p.startLifetime = 0.5f;
  p.bursts = {{0.0f, 3}, {0.5f, 2}};
  EXPECT_FALSE(p.IsPlaying());
  p.Play();
  // The frames add up to 0.1, 0.6, 1.05 and 1.15 s: the second passes the burst due at 0.5, and
  // the third passes the duration of 1 s.
  world_.Frame(0.1);
  EXPECT_EQ(p.ParticleCount(), 3);
  world_.Frame(0.5);
  EXPECT_EQ(p.ParticleCount(), 2);  // the first three died at 0.5, two more were born
  world_.Frame(0.45);               // past the duration: the emitter stops, its last two live on
  EXPECT_FALSE(p.IsEmitting());
  // Emitting and being alive are separate states. Code that removes an effect as soon as emission
  // ends would cut off its last particles.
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
  // Play without an argument reaches child systems too, which is why b runs without being started
  // itself. Tests that want one system alone pass false.
  a.Play();
  EXPECT_TRUE(b.IsPlaying());
  world_.Frame(0.5);
  EXPECT_GT(b.ParticleCount(), 0);
  a.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(b.ParticleCount(), 0);
  EXPECT_FALSE(a.IsAlive());
  // Emit adds particles even after a stop. The cap then applies to the live total: with four alive
  // and a maximum of five, only one of the next four is added.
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
  // The buffer is a copy, so this change reaches the system only through SetParticles. That call
  // replaces the whole live set, which is why passing two of the three particles leaves two.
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
  // The sheet has 2 x 2 = 4 frames, and the share of life used picks one: with 0.7 left, 0.3 x 4 =
  // 1.2 gives frame 1, and with 0.01 left, 3.96 gives frame 3. The particle need not belong to the
  // system.
  for (auto [remaining, frame] :
       std::vector<std::pair<float, int>>{{1.0f, 0}, {0.7f, 1}, {0.4f, 2}, {0.01f, 3}}) {
    q.remainingLifetime = remaining;
    EXPECT_EQ(p.TextureSheetFrame(q), frame) << remaining;
  }
}

TEST_F(ParticleTest, GravityBendsTheFlightAndSizeAndColourFollowTheAge) {
  auto o = scene_->CreateObject("fx");
  auto& p = Make(*o, false);
  p.startSpeed = 2.0f;
  p.startLifetime = 2.0f;
  p.startSize = 0.4f;
  p.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
  p.gravityModifier = 1.0f;
  p.sizeAtEnd = 0.5f;
  p.colorAtEnd = {1.0f, 1.0f, 1.0f, 0.0f};
  p.Play(false);
  p.Emit(1);
  for (int i = 0; i < 100; ++i) p.Step(0.01f);  // one second: half its life
  const Particle& q = p.LiveParticles().front();
  EXPECT_NEAR(q.velocity.y, -ParticleSystem::Gravity, 1e-3f);
  // Steps of 0.01 s miss the exact curve by about g t dt / 2, near 0.05 for a g of 9.8, hence the
  // wide tolerance.
  EXPECT_NEAR(q.position.y, -0.5f * ParticleSystem::Gravity, 0.06f);  // s = g t^2 / 2, stepped
  EXPECT_NEAR(q.position.z, 2.0f, 1e-3f);
  // The end values are factors on the start values, not targets. At half life the size factor is
  // midway between 1 and 0.5, so 0.4 x 0.75 = 0.3; blending towards 0.5 itself would give 0.45.
  // Green likewise stays at 0.5 x 1, and alpha falls to 1 x 0.5.
  EXPECT_NEAR(p.SizeOf(q), 0.3f, 1e-5f);
  EXPECT_NEAR(p.ColorOf(q).g, 0.5f, 1e-5f);
  EXPECT_NEAR(p.ColorOf(q).a, 0.5f, 1e-5f);
}

TEST_F(ParticleTest, DirectionsStayWithinTheShapesAngleOfTheObjectsForward) {
  struct Case {
    float angle;
    float minCosine;  // the least cosine to the object's forward a direction may have
  };
  for (const Case c : {Case{0.0f, 0.9999f}, Case{30.0f, 0.866f}, Case{180.0f, -1.0f}}) {
    SCOPED_TRACE(c.angle);
    auto o = scene_->CreateObject("fx");
    o->GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // forward is up
    auto& p = Make(*o, false);
    p.maxParticles = 200;
    p.shapeAngle = c.angle;
    p.Emit(200);
    float least = 1.0f;
    for (const Particle& q : p.LiveParticles()) {
      // Forward is straight up here, so the y of the unit velocity is its cosine to forward. At 30
      // degrees it may not fall below 0.866.
      least = std::min(least, glm::normalize(q.velocity).y);
      EXPECT_NEAR(glm::length(q.velocity), p.startSpeed, 1e-3f);
    }
    EXPECT_GE(least, c.minCosine - 1e-3f);
    // A least cosine of -1 rules nothing out, so the full sphere needs this second check that
    // directions really spread.
    if (c.angle == 180.0f) {
      EXPECT_LT(least, -0.5f);  // some go down as well
    }
  }
}

// A setting that is not copied shows up only if it is both set here and compared below, so a new
// field needs a line in each half.
TEST_F(ParticleTest, ACopyTakesEverySettingAndNoneOfTheRunningState) {
  auto o = scene_->CreateObject("fx");
  auto& p = Make(*o, false);
  p.duration = 2.5f;
  p.loop = false;
  p.startDelay = 0.25f;
  p.startLifetime = 1.5f;
  p.startSpeed = 3.0f;
  p.startSize = 0.5f;
  p.startColor = {1, 0, 0, 1};
  p.maxParticles = 40;
  p.simulationSpeed = 2.0f;
  p.useUnscaledTime = true;
  p.emissionEnabled = false;
  p.rateOverTime = 7.0f;
  p.bursts = {{0.5f, 4, 2, 0.1f}};
  p.textureSheetEnabled = true;
  p.textureSheetTilesX = 3;
  p.textureSheetTilesY = 2;
  p.textureSheetCycles = 4;
  p.shapeAngle = 30.0f;
  p.gravityModifier = 0.5f;
  p.sizeAtEnd = 0.25f;
  p.colorAtEnd = {1, 1, 1, 0};
  // Gives the source particles and elapsed time, so that the checks for an empty, stopped copy at
  // time zero mean something.
  p.Play(false);
  p.Emit(5);
  world_.Frame(0.1);

  auto copy = world_.Instantiate(*o);
  const auto& c = *copy->GetComponent<ParticleSystem>();
  EXPECT_EQ(c.duration, 2.5f);
  EXPECT_FALSE(c.loop);
  EXPECT_FALSE(c.playOnAwake);
  EXPECT_EQ(c.startDelay, 0.25f);
  EXPECT_EQ(c.startLifetime, 1.5f);
  EXPECT_EQ(c.startSpeed, 3.0f);
  EXPECT_EQ(c.startSize, 0.5f);
  EXPECT_EQ(c.startColor, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(c.maxParticles, 40);
  EXPECT_EQ(c.simulationSpeed, 2.0f);
  EXPECT_TRUE(c.useUnscaledTime);
  EXPECT_FALSE(c.emissionEnabled);
  EXPECT_EQ(c.rateOverTime, 7.0f);
  ASSERT_EQ(c.bursts.size(), 1u);
  EXPECT_EQ(c.bursts[0].count, 4);
  EXPECT_EQ(c.bursts[0].cycleCount, 2);
  EXPECT_TRUE(c.textureSheetEnabled);
  EXPECT_EQ(c.textureSheetTilesX, 3);
  EXPECT_EQ(c.textureSheetTilesY, 2);
  EXPECT_EQ(c.textureSheetCycles, 4);
  EXPECT_EQ(c.shapeAngle, 30.0f);
  EXPECT_EQ(c.gravityModifier, 0.5f);
  EXPECT_EQ(c.sizeAtEnd, 0.25f);
  EXPECT_EQ(c.colorAtEnd, glm::vec4(1, 1, 1, 0));
  EXPECT_EQ(c.ParticleCount(), 0);
  EXPECT_TRUE(c.IsStopped());
  EXPECT_EQ(c.Time(), 0.0f);
  // Copying leaves the source alone. Its emission is off and a life of 1.5 s outlasts the one
  // frame even at double speed, so exactly the five emitted particles remain.
  EXPECT_EQ(p.ParticleCount(), 5);
}

}  // namespace

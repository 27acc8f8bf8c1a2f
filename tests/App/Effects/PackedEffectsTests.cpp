/*
 * Plays the packed effects of the game from their real bundles, with no fakes for the particle
 * system or the scene. Time has two parts here: world.Frame moves the particles, and the frames
 * subject then lets the manager notice which effects have finished. Both have to be driven, in
 * that order, for an effect to return to its pool.
 */
#include <gtest/gtest.h>

#include "App/Bundles/AssetBundleManager.h"
#include "App/Effects/VisualEffect.h"
#include "App/Effects/VisualEffectManager.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Particles/ParticleRenderer.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Web/LocalWebServer.h"

using namespace Velmora::Platform;
using namespace Velmora::Grillhaus;

// The effect templates the build packs from data/ load by name, play and run out.
TEST(PackedEffectsTest, EveryEffectOfTheGameLoadsPlaysAndReturnsToItsPool) {
  GameLoop loop;
  SceneWorld world;
  auto scene = world.CreateScene("Main");
  Subject<Unit> frames;
  auto bundles = std::make_shared<AssetBundleManager>(
      std::make_shared<LocalWebServer>(), std::make_shared<StoredSettings>(),
      AssetBundleManager::Settings{VELMORA_BUNDLE_ROOT, "test"});
  VisualEffectManager effects(bundles, {}, scene->CreateObject("parent"), frames.AsObservable());
  const std::vector<std::string> names = {"effects/coin_burst", "effects/level_up_sparkle",
                                          "effects/skill_burst", "effects/smoke_puff"};
  effects.Load(names);
  std::vector<VisualEffect*> played;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(effects.ReferenceCount(name), 1);
    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    VisualEffect* effect = effects.Play(name, glm::vec3(0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->Active());
    played.push_back(effect);
  }
  // A tenth of a second in, each shows particles in the 3D scene.
  world.Frame(0.1);
  frames.OnNext(Unit{});
  // Particles are summed over the active renderers below the effect, so one child system that has
  // not emitted yet does not fail it.
  for (const VisualEffect* effect : played) {
    std::vector<ParticleRenderer*> renderers;
    effect->GameObject().GetComponentsInChildren(renderers, false);
    int shown = 0;
    for (const ParticleRenderer* renderer : renderers)
      if (renderer->IsActiveAndEnabled()) shown += renderer->System()->ParticleCount();
    EXPECT_GT(shown, 0) << effect->GameObject().Name();
  }
  // The bound of 400 steps of 0.05 s allows 20 seconds; an effect that does not run out fails the
  // check below instead of hanging the test.
  for (int i = 0; i < 400 && effects.PlayingCount() > 0; ++i) {
    world.Frame(0.05);
    frames.OnNext(Unit{});
  }
  EXPECT_EQ(effects.PlayingCount(), 0);
  effects.UnloadAll();
  EXPECT_EQ(bundles->ReferenceCount("effects/coin_burst"), 0);
}

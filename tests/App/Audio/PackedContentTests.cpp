/*
 * Takes a fixed list of clip names through an AudioManager that reads the packed bundles under
 * VELMORA_BUNDLE_ROOT and checks that each one gives a playable clip. All names are loaded in one
 * call first, and each clip is then fetched by the same name. At the end everything is unloaded
 * and the reference count of one bundle is read back to show that it was let go.
 */
#include <gtest/gtest.h>

#include "App/Audio/AudioManager.h"
#include "App/Bundles/AssetBundleManager.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Web/LocalWebServer.h"

using namespace Velmora::Platform;
using namespace Velmora::Grillhaus;

// The bundles the build packs from data/ answer to the clip names the game plays.
TEST(PackedContentTest, EveryClipOfTheGameLoadsFromItsBundle) {
  auto bundles = std::make_shared<AssetBundleManager>(
      std::make_shared<LocalWebServer>(), std::make_shared<StoredSettings>(),
      AssetBundleManager::Settings{VELMORA_BUNDLE_ROOT, "test"});
  Subject<Unit> frames;
  AudioManager audio(bundles, std::make_shared<AudioMixer>("Mixer"), std::make_shared<StoredSettings>(),
                     nullptr, nullptr, nullptr, frames.AsObservable());
  const std::vector<std::string> clips = {
      "audio/music/factory_theme.wav",
      "audio/music/intro_theme.wav",
      "audio/music/loading_theme.wav",
      "audio/sfx/logo.wav",
      "audio/sfx/ui/click.wav",
      "audio/sfx/ui/panel_open.wav",
      "audio/sfx/game/new_machine.wav",
      "audio/sfx/game/levelup_machine.wav",
      "audio/sfx/game/use_boost.wav",
      "audio/sfx/game/use_instant_cash.wav",
      "audio/sfx/effects/currency_collect.wav",
      "audio/sfx/effects/super_cash_collect.wav",
      "audio/sfx/machine/ambient.wav",
      "audio/sfx/machine/crushing.wav",
      "audio/sfx/machine/collecting.wav",
      "audio/sfx/intro/frame01.wav",
      "audio/sfx/intro/frame06_3.wav",
      "audio/sfx/intro/frame09_2.wav",
  };
  audio.Load(clips);
  for (const std::string& name : clips) {
    // A failed check below prints the clip name, which its own message would lack.
    SCOPED_TRACE(name);
    const auto clip = audio.GetClip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 0.0f);
    EXPECT_EQ(clip->Frequency(), 22050);
  }
  audio.UnloadAll();
  // The bundle goes by the clip name without its .wav ending.
  EXPECT_EQ(bundles->ReferenceCount("audio/music/factory_theme"), 0);
}

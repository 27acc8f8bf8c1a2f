/*
 * Puts a recording player in place of the real one, drives views, panels, buttons and toggles, and
 * compares the full log of requests. The log keeps order and is not cleared within a test, so a
 * later expectation repeats the earlier entries. A sound component gets the player through Inject
 * and its sounds through setters, then a zero-length step lets it start before it is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/SelectableExtension.h"
#include "Platform/Gui/Toggle.h"
#include "UI/Panels/ViewPanel.h"
#include "UI/Sounds/ButtonSound.h"
#include "UI/Sounds/UISound.h"
#include "ViewFixture.h"

using namespace Velmora;
using namespace Velmora::UI;
using Platform::AudioClip;

namespace {

// Records what was asked: "play:<clip>", "loop:<clip>", "stop:<clip>", "load:<name>", "unload:<name>".
class RecordingAudio : public Platform::IAudioManager {
 public:
  // Must run before the first play, because Play adds its sources to holder_.
  void SetScene(Platform::Scene& scene) { holder_ = scene.CreateObject("Sources").get(); }
  void Load(const std::vector<std::string>& names) override {
    for (const auto& n : names) {
      calls.push_back("load:" + n);
      // missing.wav is logged but gets no use, as if its load had failed.
      if (n != "missing.wav") ++uses_[n];
    }
  }
  // The counts in uses_ stay, so they tell whether a name was once loaded, not whether it still
  // is.
  void Unload(const std::vector<std::string>& names) override {
    for (const auto& n : names) calls.push_back("unload:" + n);
  }
  Platform::AudioSource* PlaySFX(const std::shared_ptr<AudioClip>& clip, Platform::Transform*,
                                 bool loop) override {
    return Play(clip->Name(), loop);
  }
  Platform::AudioSource* PlaySFX(std::string_view name, Platform::Transform*, bool loop) override {
    // The lookup adds an unknown name with 0, so it counts as not loaded: null comes back and
    // nothing is logged.
    if (uses_[std::string(name)] <= 0) return nullptr;
    return Play(std::string(name), loop);
  }
  void StopSFX(Platform::AudioSource& source) override { calls.push_back("stop:" + names_[&source]); }

  std::vector<std::string> calls;

 private:
  Platform::AudioSource* Play(const std::string& name, bool loop) {
    calls.push_back((loop ? "loop:" : "play:") + name);
    // A new source per play keeps the addresses apart, so a stop can name the clip it belongs to.
    auto* source = &holder_->AddComponent<Platform::AudioSource>();
    names_[source] = name;
    return source;
  }
  Platform::SceneObject* holder_ = nullptr;  // owned by the scene
  std::map<std::string, int> uses_;
  std::map<const Platform::AudioSource*, std::string> names_;
};

using Calls = std::vector<std::string>;

std::shared_ptr<AudioClip> Clip(const char* name) { return std::make_shared<AudioClip>(name, 0.5f); }

// Made before the world and gone after it, as the game's sound player outlives its scenes.
struct AudioFirst {
  RecordingAudio audio_;
};

// Bases are built in this order and destroyed in reverse. With the two swapped, sounds torn down
// with the scene could call a player that is already gone.
class SoundTest : public AudioFirst, public Testing::ViewFixture {
 protected:
  // scene_ comes from ViewFixture, so the player can get it only once both bases exist.
  SoundTest() { audio_.SetScene(*scene_); }
};

struct ViewSoundCase {
  const char* name;
  bool on, off;
  Calls afterShow, afterHide;
};

class ViewSoundTest : public SoundTest, public ::testing::WithParamInterface<ViewSoundCase> {};

TEST_P(ViewSoundTest, PlaysAtTheEndOfTheFadeNotAtItsStart) {
  const auto& c = GetParam();
  auto& view = MakeView("Screen");
  auto& sound = view.GameObject().AddComponent<ViewSound>();
  sound.Inject(audio_);
  if (c.on) sound.SetOnAudioClip(Clip("open"));
  if (c.off) sound.SetOffAudioClip(Clip("close"));
  Step(0.0f);
  view.Show(true, false);
  // Partway through the fade nothing has played; at 0.5 s the sound has.
  Step(0.2f);
  EXPECT_TRUE(audio_.calls.empty());
  Step(0.3f);
  EXPECT_EQ(audio_.calls, c.afterShow);
  view.Show(false, false);
  Step(0.5f);
  EXPECT_EQ(audio_.calls, c.afterHide);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewSoundTest,
    ::testing::Values(ViewSoundCase{"Both", true, true, {"play:open"}, {"play:open", "play:close"}},
                      ViewSoundCase{"NoHideSound", true, false, {"play:open"}, {"play:open"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, AViewSoundWithoutAViewStaysSilent) {
  auto object = scene_->CreateObject("Lonely");
  auto& sound = object->AddComponent<ViewSound>();
  sound.Inject(audio_);
  sound.SetOnAudioClip(Clip("open"));
  Step(0.0f);
  EXPECT_TRUE(audio_.calls.empty());
}

TEST_F(SoundTest, APanelSoundsOnlyForShowsAndHidesWithEvents) {
  auto object = scene_->CreateObject("Panel");
  object->AddComponent<Platform::Gui::RectTransform>();
  object->AddComponent<Platform::Gui::CanvasGroup>();
  auto& panel = object->AddComponent<ViewPanel>();
  panel.Inject(nullptr, runner_);
  auto& sound = object->AddComponent<ViewPanelSound>();
  sound.Inject(audio_);
  sound.SetOnAudioClip(Clip("pop"));
  sound.SetOffAudioClip(Clip("close"));
  Step(0.0f);
  // A hide without events runs its full fade and still makes no sound.
  panel.Show(false, false);
  Step(0.5f);
  EXPECT_TRUE(audio_.calls.empty());
  panel.Show(true, true);
  // There is no step between the two calls: both events still come, in the order of the calls.
  panel.Show(false, true);
  Step(0.5f);
  EXPECT_EQ(audio_.calls, (Calls{"play:pop", "play:close"}));
}

class ButtonSoundTest : public SoundTest {
 protected:
  ButtonSoundTest() : object_(scene_->CreateObject("Button")) {
    object_->AddComponent<Platform::Gui::RectTransform>();
    button_ = &object_->AddComponent<Platform::Gui::Button>();
    extension_ = &object_->AddComponent<Platform::Gui::SelectableExtension>();
    sound_ = &object_->AddComponent<ButtonSound>();
    sound_->Inject(audio_);
  }
  // One call is one Held event; repeating it acts as a longer hold.
  void Hold() { extension_->Held.Invoke(Platform::PointerButton::Left); }

  std::shared_ptr<Platform::SceneObject> object_;
  Platform::Gui::Button* button_ = nullptr;
  Platform::Gui::SelectableExtension* extension_ = nullptr;
  ButtonSound* sound_ = nullptr;
};

TEST_F(ButtonSoundTest, AClipWinsOverANameWhichIsThenNeverLoaded) {
  sound_->SetClick({Clip("tap"), "tap-by-name.wav"});
  sound_->SetPress({nullptr, "press.wav"});
  Step(0.0f);
  button_->Press();
  // Pressed and the button's click are separate events with separate sounds.
  extension_->Pressed.Invoke(Platform::PointerButton::Left);
  EXPECT_EQ(audio_.calls, (Calls{"load:press.wav", "play:tap", "play:press.wav"}));
}

TEST_F(ButtonSoundTest, TheHeldSoundStartsOnceAndStopsOnRelease) {
  sound_->SetHeld({Clip("hum"), ""});
  Step(0.0f);
  Hold();
  Hold();
  Hold();
  EXPECT_EQ(audio_.calls, Calls{"loop:hum"});
  extension_->Released.Invoke(Platform::PointerButton::Left);
  EXPECT_EQ(audio_.calls, (Calls{"loop:hum", "stop:hum"}));
  EXPECT_FALSE(sound_->IsHeldPlaying());
  // The release ended the first loop, so a new hold starts another.
  Hold();
  EXPECT_EQ(audio_.calls.back(), "loop:hum");
}

TEST_F(ButtonSoundTest, DestroyingAHeldButtonStopsItsSoundAndUnloadsItsNames) {
  sound_->SetHeld({nullptr, "hum.wav"});
  sound_->SetClick({nullptr, "missing.wav"});
  Step(0.0f);
  button_->Press();  // a name the player could not load plays nothing
  Hold();
  ASSERT_TRUE(sound_->IsHeldPlaying());
  world_.Destroy(*object_);
  Step(0.0f);
  // The click name loads first although the held sound was set first. The press on missing.wav
  // leaves no play entry, yet that name is unloaded like a loaded one. The running loop is stopped
  // last.
  EXPECT_EQ(audio_.calls, (Calls{"load:missing.wav", "load:hum.wav", "loop:hum.wav", "unload:missing.wav",
                                 "unload:hum.wav", "stop:hum.wav"}));
}

TEST_F(SoundTest, AToggleSoundsOnRealChangesOnly) {
  auto object = scene_->CreateObject("Toggle");
  object->AddComponent<Platform::Gui::RectTransform>();
  auto& toggle = object->AddComponent<Platform::Gui::Toggle>();
  // Already on before the sound is added, so the first SetIsOn(true) below changes nothing and
  // plays nothing.
  toggle.SetIsOnWithoutNotify(true);
  auto& sound = object->AddComponent<ToggleSound>();
  sound.Inject(audio_);
  sound.SetOn({Clip("on"), ""});
  sound.SetOff({nullptr, "off.wav"});
  Step(0.0f);
  EXPECT_EQ(audio_.calls, Calls{"load:off.wav"});  // creating it plays nothing
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  world_.Destroy(*object);
  Step(0.0f);
  // Only off.wav is unloaded, because the on sound is a clip.
  EXPECT_EQ(audio_.calls, (Calls{"load:off.wav", "play:off.wav", "play:on", "unload:off.wav"}));
}

}  // namespace

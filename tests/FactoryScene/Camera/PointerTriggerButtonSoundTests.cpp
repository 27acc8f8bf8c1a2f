#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FactoryScene/Camera/PointerTriggerButtonSound.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Input/ExecuteEvents.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus::InGame {
namespace {

using Velmora::Platform::AudioClip;
using Velmora::Platform::AudioSource;

class RecordingAudio final : public Velmora::Platform::IAudioManager {
 public:
  void Load(const std::vector<std::string>& names) override {
    for (const auto& n : names) log.push_back("load " + n);
  }
  void Unload(const std::vector<std::string>& names) override {
    for (const auto& n : names) log.push_back("unload " + n);
  }
  // The null result means the sound gets no source back and has to manage without one. The clip
  // itself must not be null, since its name is read for the log.
  AudioSource* PlaySFX(const std::shared_ptr<AudioClip>& clip, Velmora::Platform::Transform*, bool) override {
    log.push_back("play clip " + clip->Name());
    return nullptr;
  }
  AudioSource* PlaySFX(std::string_view name, Velmora::Platform::Transform*, bool) override {
    log.push_back("play " + std::string(name));
    return nullptr;
  }
  void StopSFX(AudioSource&) override {}
  std::vector<std::string> log;
};

TEST(PointerTriggerButtonSoundTest, PlaysItsClipOrItsNameAndGivesBackOnlyWhatItLoaded) {
  struct Case {
    const char* label;
    bool clip;
    const char* name;
    bool startFirst;
    std::vector<std::string> expected;
  };
  // The first case sets both a clip and a name: the clip wins, and the name is neither loaded nor
  // unloaded.
  const Case cases[] = {
      {"clip", true, "sfx/click", true, {"play clip tap", "play clip tap"}},
      {"name",
       false,
       "sfx/click",
       true,
       {"load sfx/click", "play sfx/click", "play sfx/click", "unload sfx/click"}},
      {"gone before its start", false, "sfx/click", false, {}},
      {"neither", false, "", true, {"play ", "play "}},
  };
  for (const Case& c : cases) {
    Velmora::Platform::SceneWorld world;
    auto scene = world.CreateScene("Main");
    auto audio = std::make_shared<RecordingAudio>();
    auto button = scene->CreateObject("Machine");
    button->AddComponent<Velmora::Platform::PointerClickTrigger>();
    auto& sound = button->AddComponent<PointerTriggerButtonSound>();
    sound.Inject(audio);
    if (c.clip) sound.clickAudioClip = std::make_shared<AudioClip>("tap", 0.1f);
    sound.clickAudioClipName = c.name;
    if (c.startFirst) {
      world.Frame(0.02);
      // Switching the sound off after its start keeps it on the clicks.
      sound.SetEnabled(false);
      // Two clicks show that the name is loaded once but played each time.
      for (int i = 0; i < 2; ++i) {
        Velmora::Platform::PointerEventData click;
        Velmora::Platform::ExecuteEvents::Execute<Velmora::Platform::IPointerClickHandler>(
            *button, click, &Velmora::Platform::IPointerClickHandler::OnPointerClick);
      }
    }
    button->Destroy();
    // Carries out the pending destruction now, so that the unload is in the log before it is
    // compared.
    world.FlushDestroyed();
    EXPECT_EQ(audio->log, c.expected) << c.label;
  }
}

}  // namespace
}  // namespace Velmora::Grillhaus::InGame

/*
 * Drives audio sources, mixers and filters without a sound device. Time advances only through
 * AudioSystem::Step, and the null backend keeps a list of the calls it received, so tests compare
 * both the state of a source and what was sent to the backend. One test pulls a mixed block
 * directly.
 */
#include <gtest/gtest.h>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

using namespace Velmora::Platform;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  AudioSource& Source(const char* name) {
    auto& s = scene_->CreateObject(name)->AddComponent<AudioSource>();
    // Without this a source could start by itself and add calls the tests do not expect.
    s.SetPlayOnAwake(false);
    return s;
  }
  // Flattens the calls to "kind:clip" for comparison in order. A stop carries no clip, so it reads
  // "Stop:".
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const AudioCall& c : audio_.NullBackend()->Calls()) kinds.push_back(c.kind + ":" + c.clip);
    return kinds;
  }

  // The scene and the audio service both come from world_, which therefore has to be declared
  // first.
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  AudioSystem& audio_ = world_.Service<AudioSystem>();
  std::shared_ptr<AudioClip> click_ = std::make_shared<AudioClip>("click", 0.5f);
  std::shared_ptr<AudioClip> music_ = std::make_shared<AudioClip>("music", 2.0f);
};

TEST_F(AudioTest, AClipEndsByItsLengthAndALoopWrapsAround) {
  auto& sfx = Source("sfx");
  auto& bgm = Source("bgm");
  sfx.SetClip(click_);
  bgm.SetClip(music_);
  bgm.SetLoop(true);
  sfx.Play();
  bgm.Play();
  audio_.Step(0.4f);
  EXPECT_TRUE(sfx.IsPlaying());
  audio_.Step(0.2f);
  EXPECT_FALSE(sfx.IsPlaying());
  // The steps add up to 2.2 s, so the 2 s loop stands at 0.2. Wrapping sends nothing to the
  // backend; the single "Stop:" belongs to the click, which ended after 0.5 s.
  audio_.Step(1.6f);
  EXPECT_TRUE(bgm.IsPlaying());
  EXPECT_NEAR(bgm.Time(), 0.2f, 1e-4f);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"Play:click", "Play:music", "Stop:"}));
  EXPECT_EQ(audio_.PlayingCount(), 1);
}

TEST_F(AudioTest, OneShotsKeepASourceBusyAndMuteReachesTheBackend) {
  auto& s = Source("pooled");
  s.PlayOneShot(click_, 0.5f);
  s.SetVolume(0.8f);
  EXPECT_TRUE(s.IsPlaying());
  // Muting sends volume 0 and lets the sound run on, so the source still ends by the clip's
  // length.
  s.SetMute(true);
  audio_.Step(0.6f);
  EXPECT_FALSE(s.IsPlaying());
  const auto& calls = audio_.NullBackend()->Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, "PlayOneShot");
  EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(calls[1].volume, 0.8f);  // the volume change while playing
  EXPECT_FLOAT_EQ(calls[2].volume, 0.0f);  // muted
  EXPECT_EQ(calls[3].kind, "Stop");
}

TEST_F(AudioTest, DisablingTheObjectStopsItsSound) {
  auto& s = Source("sfx");
  s.SetClip(music_);
  s.Play();
  s.GameObject().SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(audio_.PlayingCount(), 0);
}

TEST_F(AudioTest, SnapshotsMoveTheExposedParametersOverTheirTransition) {
  auto mixer = std::make_shared<AudioMixer>("Master");
  mixer->ExposeParameter("MusicVolume", 0.0f);
  mixer->ExposeParameter("SfxVolume", 0.0f);
  auto& quiet = mixer->AddSnapshot("Quiet");
  quiet.SetValue("MusicVolume", -20.0f);
  audio_.AddMixer(mixer);
  // Halfway through the 2 s the value is halfway from 0 to -20 dB.
  quiet.TransitionTo(2.0f);
  audio_.Step(1.0f);
  float db = 0.0f;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_FLOAT_EQ(db, -10.0f);
  ASSERT_TRUE(mixer->GetFloat("SfxVolume", db));
  EXPECT_FLOAT_EQ(db, 0.0f);  // the snapshot does not set it
  // A value set from code holds against the snapshot until cleared.
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -5.0f));
  audio_.Step(1.0f);
  mixer->GetFloat("MusicVolume", db);
  EXPECT_FLOAT_EQ(db, -5.0f);
  // The transition finished underneath the override, so clearing it uncovers -20 at once, without
  // another step.
  mixer->ClearFloat("MusicVolume");
  mixer->GetFloat("MusicVolume", db);
  EXPECT_FLOAT_EQ(db, -20.0f);
  EXPECT_FALSE(mixer->SetFloat("Missing", 0.0f));
  EXPECT_EQ(mixer->CurrentSnapshot(), &quiet);
}

// Half the amplitude is 20 * log10(0.5), about -6.02 dB. Silence has no finite value in decibels,
// so 0 maps to a floor of -80, and -80 maps back to exactly 0.
TEST(AudioMixerTest, DecibelsAndLinearVolumes) {
  EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(1.0f), 0.0f);
  EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3f);
  EXPECT_FLOAT_EQ(AudioMixer::LinearToDecibels(0.0f), -80.0f);
  EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(-80.0f), 0.0f);
  EXPECT_NEAR(AudioMixer::DecibelsToLinear(-6.0206f), 0.5f, 1e-4f);
}

// Overwrites the block with 0.5 whatever it held. Samples of the channels are interleaved, so the
// length is frames * channels.
struct Halver : Component, IAudioFilter {
  void OnAudioFilterRead(float* samples, int frames, int channels) override {
    for (int i = 0; i < frames * channels; ++i) samples[i] = 0.5f;
  }
};

TEST_F(AudioTest, AFilterOnTheListenerRewritesEachMixedBlock) {
  auto ears = scene_->CreateObject("ears");
  ears->AddComponent<AudioListener>();
  ears->AddComponent<Halver>();
  // Four frames of two channels fill the eight samples. No source plays, so a 0.5 in the last one
  // can only come from the filter, which must have covered the whole block.
  float block[8] = {};
  audio_.MixBlock(block, 4, 2);
  EXPECT_FLOAT_EQ(block[7], 0.5f);
}

}  // namespace

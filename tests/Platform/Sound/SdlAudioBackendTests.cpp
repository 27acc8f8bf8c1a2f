#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../../Support/WavBytes.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Sound/SdlAudioBackend.h"

namespace Velmora::Platform {
namespace {

constexpr int kRate = 44100;

std::vector<float> Tone(float seconds, float amplitude) {
  const auto frames = static_cast<size_t>(std::lround(seconds * kRate));
  std::vector<float> samples;
  for (size_t i = 0; i < frames; ++i) {
    // A quarter-period phase keeps the first sample away from zero, so the start is measurable.
    const float s = amplitude * std::cos(2.0f * 3.14159265f * 441.0f * static_cast<float>(i) / kRate);
    samples.push_back(s);
    samples.push_back(s);
  }
  return samples;
}

// A stretch of sound in the recorded output, by stereo frame.
struct Region {
  size_t begin = 0;
  size_t end = 0;
  int peak = 0;
};

// Runs of frames with sound, split wherever at least `gap` silent frames lie between them.
std::vector<Region> Regions(const std::vector<int16_t>& samples, size_t gap) {
  std::vector<Region> regions;
  const size_t frames = samples.size() / 2;
  size_t lastLoud = 0;
  for (size_t f = 0; f < frames; ++f) {
    const int level = std::max(std::abs(samples[2 * f]), std::abs(samples[2 * f + 1]));
    if (level == 0) continue;
    if (regions.empty() || f - lastLoud > gap) regions.push_back({f, f + 1, 0});
    regions.back().end = f + 1;
    regions.back().peak = std::max(regions.back().peak, level);
    lastLoud = f;
  }
  return regions;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() {
    // The disk driver writes the mix to a file at the device's pace.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
  }
  ~SdlAudioTest() override { std::filesystem::remove(output_); }

  AudioSource& Source(const char* name) {
    auto& s = scene_->CreateObject(name)->AddComponent<AudioSource>();
    s.SetPlayOnAwake(false);
    return s;
  }
  // Steps the audio model on the wall clock, as the game loop does.
  void Run(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto last = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const auto now = std::chrono::steady_clock::now();
      audio_.Step(std::chrono::duration<float>(now - last).count());
      last = now;
    }
  }
  std::vector<int16_t> Recorded() const {
    std::ifstream in(output_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  std::string output_ = "/tmp/velmora-disk-audio-" + std::to_string(getpid()) + ".raw";
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  AudioSystem& audio_ = world_.Service<AudioSystem>();
};

TEST_F(SdlAudioTest, ASequenceIsWrittenWithItsLengthsVolumesAndSilenceAfterStop) {
  auto mixer = std::make_shared<AudioMixer>("Main");
  mixer->ExposeParameter("Master Volume", 0);
  mixer->ExposeParameter("SFX Volume", 0);
  AudioMixerGroup& sfx = mixer->AddGroup("SFX");
  audio_.AddMixer(mixer);
  {
    auto backend = std::make_shared<SdlAudioBackend>();
    ASSERT_EQ(backend->DriverName(), "disk");
    ASSERT_EQ(backend->Frequency(), kRate);
    ASSERT_EQ(backend->OutputChannels(), 2);
    audio_.SetBackend(backend);
    auto once = backend->AddClip("once", Tone(0.25f, 0.5f), kRate, 2);
    auto loop = backend->AddClip("loop", Tone(0.05f, 0.5f), kRate, 2);
    EXPECT_FLOAT_EQ(once->Length(), 0.25f);

    // A clip plays to its end at full volume, though the model ends it by the game's clock.
    auto& first = Source("first");
    first.SetOutputAudioMixerGroup(&sfx);
    first.SetClip(once);
    first.Play();
    Run(0.5);
    EXPECT_FALSE(first.IsPlaying());
    // A loop through the group at -6 dB (master -2, effects -4.02) until it is stopped.
    mixer->SetFloat("Master Volume", -2.0f);
    mixer->SetFloat("SFX Volume", -4.0206f);
    auto& second = Source("second");
    second.SetOutputAudioMixerGroup(&sfx);
    second.SetClip(loop);
    second.SetLoop(true);
    second.Play();
    Run(0.3);
    second.Stop();
    EXPECT_EQ(backend->ActiveChannels(), 0);
    Run(0.4);
    audio_.SetBackend(nullptr);
  }

  const std::vector<int16_t> samples = Recorded();
  const std::vector<Region> regions = Regions(samples, kRate / 20);
  ASSERT_EQ(regions.size(), 2u);
  // All of the clip, to the frame (its last quarter period ends near zero).
  EXPECT_NEAR(static_cast<double>(regions[0].end - regions[0].begin), 0.25 * kRate, 30);
  EXPECT_NEAR(regions[0].peak, 16384, 40);
  // The loop went round several times at half the amplitude, and stopped.
  EXPECT_GT(regions[1].end - regions[1].begin, static_cast<size_t>(0.15 * kRate));
  EXPECT_LT(regions[1].end - regions[1].begin, static_cast<size_t>(0.5 * kRate));
  EXPECT_NEAR(regions[1].peak, 8192, 40);
  // Silence after the stop, to the end of the recording.
  EXPECT_GT(samples.size() / 2 - regions[1].end, static_cast<size_t>(0.25 * kRate));
}

// Halves what its source plays, as a receiver overwrites a block with what it heard.
class HalvingFilter : public Component, public IAudioFilter {
 public:
  void OnAudioFilterRead(float* samples, int frames, int channels) override {
    for (int i = 0; i < frames * channels; ++i) samples[i] *= 0.5f;
    blocks.fetch_add(1);
  }
  std::atomic<int> blocks{0};
};

TEST_F(SdlAudioTest, EverySourceBlockPassesThroughTheFiltersOnTheSourcesObject) {
  HalvingFilter* filter = nullptr;
  {
    auto backend = std::make_shared<SdlAudioBackend>();
    audio_.SetBackend(backend);
    auto& source = Source("filtered");
    filter = &source.GameObject().AddComponent<HalvingFilter>();
    source.SetClip(backend->AddClip("tone", Tone(0.25f, 0.5f), kRate, 2));
    source.Play();
    Run(0.5);
    // A filter that goes while its source plays is let go by the backend, not called after.
    auto& other = Source("other");
    other.GameObject().AddComponent<HalvingFilter>();
    other.SetClip(backend->AddClip("long", Tone(0.5f, 0.5f), kRate, 2));
    other.Play();
    Run(0.1);
    other.GameObject().Destroy();
    world_.FlushDestroyed();
    Run(0.2);
    audio_.SetBackend(nullptr);
  }
  EXPECT_GT(filter->blocks.load(), 0);
  const auto regions = Regions(Recorded(), kRate / 20);
  ASSERT_GE(regions.size(), 1u);
  EXPECT_NEAR(static_cast<double>(regions[0].end - regions[0].begin), 0.25 * kRate, 30);
  EXPECT_NEAR(regions[0].peak, 8192, 40) << "the filter's output is what plays";
}

TEST_F(SdlAudioTest, AClipReadFromABundlePlaysFromTheFileItCarries) {
  auto backend = std::make_shared<SdlAudioBackend>();
  audio_.SetBackend(backend);
  auto& source = Source("bundled");
  source.SetClip(AudioClip::FromWav("bundled.wav", Velmora::Testing::WavBytes(1, 2, kRate, 16, kRate)));
  source.Play();
  EXPECT_EQ(backend->ActiveChannels(), 1);
  source.Stop();
  auto& broken = Source("broken");
  broken.SetClip(std::make_shared<AudioClip>("unknown", 1.0f));
  broken.Play();
  EXPECT_EQ(backend->ActiveChannels(), 0) << "a clip without samples stays silent";
  audio_.SetBackend(nullptr);
}

TEST_F(SdlAudioTest, GroupsTakeTheirMixersDecibelsAndSnapshotsMoveThem) {
  auto mixer = std::make_shared<AudioMixer>("Main");
  mixer->ExposeParameter("Master Volume", 0);
  mixer->ExposeParameter("Music Volume", 0);
  AudioMixerGroup& music = mixer->AddGroup("Music");
  AudioMixerGroup& master = mixer->AddGroup("Master");
  AudioMixerGroup& other = mixer->AddGroup("Ambience");
  AudioMixerSnapshot& quiet = mixer->AddSnapshot("Quiet");
  quiet.SetValue("Master Volume", -20);
  quiet.SetValue("Music Volume", -20);
  audio_.AddMixer(mixer);
  SdlAudioBackend backend;

  EXPECT_FLOAT_EQ(backend.GroupGain(nullptr), 1);
  EXPECT_FLOAT_EQ(backend.GroupGain(&music), 1);
  quiet.TransitionTo(1.0f);
  audio_.Step(0.5f);  // half way in dB: -10 and -10
  EXPECT_NEAR(backend.GroupGain(&music), 0.1f, 1e-4f);
  EXPECT_NEAR(backend.GroupGain(&master), std::pow(10.0f, -0.5f), 1e-4f);  // counted once
  EXPECT_NEAR(backend.GroupGain(&other), std::pow(10.0f, -0.5f), 1e-4f);   // no own parameter
  backend.Route(other, {"Music Volume"});
  EXPECT_NEAR(backend.GroupGain(&other), std::pow(10.0f, -0.5f), 1e-4f);
  backend.Route(other, {});
  EXPECT_FLOAT_EQ(backend.GroupGain(&other), 1);
  // Silence in decibels is silence.
  mixer->SetFloat("Master Volume", -897);
  EXPECT_EQ(backend.GroupGain(&music), 0);
}

TEST_F(SdlAudioTest, WithoutAUsableDriverItFallsBackToTheDummyOne) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SdlAudioBackend backend;
    EXPECT_EQ(backend.DriverName(), "dummy");
    EXPECT_TRUE(backend.FellBack());
    EXPECT_THROW(SdlAudioBackend second, InvalidOperationException);
  }
  // The fallback does not stick: the next backend asks for the configured driver again.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  SdlAudioBackend backend;
  EXPECT_EQ(backend.DriverName(), "disk");
  EXPECT_FALSE(backend.FellBack());
}

TEST_F(SdlAudioTest, ClipsThatCannotBeDecodedAreErrors) {
  SdlAudioBackend backend;
  const std::string bad = "/tmp/velmora-bad-sound-" + std::to_string(getpid()) + ".wav";
  std::ofstream(bad) << "not a sound";
  EXPECT_THROW(backend.LoadClip(bad, "bad"), IOException);
  std::filesystem::remove(bad);
  EXPECT_THROW(backend.AddClip("odd", {0.1f, 0.2f, 0.3f}, kRate, 2), ArgumentException);
}

}  // namespace
}  // namespace Velmora::Platform

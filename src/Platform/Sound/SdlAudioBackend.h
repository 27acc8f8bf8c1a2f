#pragma once
// Plays the audio model's sources through SDL2_mixer: every source gets channels from one
// pool, clips are decoded in full (WAV or OGG), and the volume of each channel is the source's
// volume times the decibel parameters of the mixer its group routes to, applied as a float gain
// so quiet settings and snapshot transitions stay smooth. With no sound device it opens SDL's
// dummy driver and plays to nowhere at real-time pace.
//
// SDL2_mixer keeps one device per process, so one backend may be open at a time.
#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Audio/AudioSystem.h"

struct Mix_Chunk;

namespace Velmora::Platform {

class AudioMixerGroup;
class Component;

struct SdlAudioSettings {
  int frequency = 44100;
  int channels = 2;
  int bufferFrames = 1024;
  int mixChannels = 32;  // the pool grows when every channel is busy
};

class SdlAudioBackend final : public IAudioBackend {
 public:
  static constexpr int kMaxMixChannels = 256;

  // Throws InvalidOperationException when SDL cannot open even the dummy driver, or when
  // another backend is open.
  explicit SdlAudioBackend(const SdlAudioSettings& settings = {});
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // The SDL driver in use ("pulseaudio", "alsa", "disk", "dummy" ...).
  const std::string& DriverName() const { return driver_; }
  // No device opened with the configured driver, so the dummy driver plays.
  bool FellBack() const { return fellBack_; }
  int Frequency() const { return frequency_; }
  int OutputChannels() const { return outputChannels_; }

  // Decodes a WAV or OGG file into a clip; throws IOException naming the file when it cannot.
  std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name);
  // A clip from interleaved samples in -1..1.
  std::shared_ptr<AudioClip> AddClip(std::string name, const std::vector<float>& samples, int frequency,
                                     int channels);

  // The mixer parameters whose decibels sum to a group's attenuation. Unrouted groups take
  // "Master Volume" and "<group name> Volume" where their mixer exposes them; a source without
  // a group plays at its own volume.
  void Route(const AudioMixerGroup& group, std::vector<std::string> parameters);
  // The linear gain a source gets from its group's mixer parameters now.
  float GroupGain(const AudioMixerGroup* group) const;

  void Play(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) override;
  void Stop(const AudioSource& source) override;
  void Pause(const AudioSource& source, bool paused) override;
  void Update(const AudioSource& source, float volume, glm::vec3 position) override;
  void MixBlock(float* samples, int frames, int channels) override;
  void AfterStep() override;

  // Channels sounding now (paused ones count).
  int ActiveChannels() const;

 private:
  struct Channel {
    int owner = 0;  // source instance id; 0 when free
    const AudioMixerGroup* group = nullptr;
    float volume = 1;
    bool looping = false;
    bool oneShot = false;
    int64_t frames = 0;  // frames of the clip
    std::atomic<float> gain{1};
    std::atomic<int64_t> mixed{0};          // frames the device has taken
    std::weak_ptr<const Component> source;  // main thread only
  };
  static void ApplyGain(int channel, void* stream, int length, void* self);
  std::map<std::string, Mix_Chunk*, std::less<>>::iterator Decode(const AudioClip& clip);
  int FreeChannel();
  void Refresh(int channel);
  std::vector<int> Owned(int sourceId) const;
  // The filters on a channel's source, taken on the main thread: the audio thread reads only
  // these, never the scene, and the components stay alive until the main thread lets go.
  void TakeFilters(int channel);
  void FilterBlock(int channel, int16_t* samples, int count);

  std::string driver_;
  bool fellBack_ = false;
  int frequency_ = 0;
  int outputChannels_ = 0;
  int bufferFrames_ = 0;
  int channelCount_ = 0;
  std::map<std::string, Mix_Chunk*, std::less<>> clips_;
  std::map<const AudioMixerGroup*, std::vector<std::string>> routes_;
  std::array<Channel, kMaxMixChannels> channels_;
  std::mutex filtersMutex_;
  std::array<std::vector<std::shared_ptr<IAudioFilter>>, kMaxMixChannels> filters_;
  std::vector<float> filterBlock_;  // audio thread, under filtersMutex_
};

}  // namespace Velmora::Platform

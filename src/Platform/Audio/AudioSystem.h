#pragma once
// The world's audio (a world service: world.Service<AudioSystem>()): the playing sources, the
// mixers, the listener and the backend that makes the sound. Step advances playback, ends clips
// at their length and moves mixer transitions; attached to a loop it steps on real time.
// Without a backend set, a NullAudioBackend plays nothing and records what it was asked.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"

namespace Velmora::Platform {

class AudioClip;
class AudioListener;
class AudioMixer;
class AudioSource;
class GameLoop;

// What a backend is told. Sources are identified by their instance id.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual void Play(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual void Pause(const AudioSource& source, bool paused) = 0;
  // Volume, mute, pitch, blend or position changed while playing.
  virtual void Update(const AudioSource& source, float volume, glm::vec3 position) = 0;
  // Mixes one block of frames for the listener; a filter on the listener may rewrite it.
  virtual void MixBlock(float* samples, int frames, int channels) = 0;
  // At the end of each step, once the mixers have moved: a backend that applies the mixers'
  // parameters itself reads them here.
  virtual void AfterStep() {}
};

struct AudioCall {
  std::string kind;  // "Play", "PlayOneShot", "Stop", "Pause", "UnPause", "Update"
  int sourceId = 0;
  std::string clip;
  float volume = 0.0f;
};

class NullAudioBackend : public IAudioBackend {
 public:
  void Play(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) override;
  void Stop(const AudioSource& source) override;
  void Pause(const AudioSource& source, bool paused) override;
  void Update(const AudioSource& source, float volume, glm::vec3 position) override;
  void MixBlock(float* samples, int frames, int channels) override;
  const std::vector<AudioCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<AudioCall> calls_;
};

// Reads and rewrites each mixed block (interleaved samples).
class IAudioFilter {
 public:
  virtual ~IAudioFilter() = default;
  virtual void OnAudioFilterRead(float* samples, int frames, int channels) = 0;
};

class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();

  void SetBackend(std::shared_ptr<IAudioBackend> backend);
  IAudioBackend& Backend() const { return *backend_; }
  // The recording backend when no other was set; none otherwise.
  NullAudioBackend* NullBackend() const;

  void AddMixer(std::shared_ptr<AudioMixer> mixer);
  AudioListener* Listener() const { return listener_; }

  // Advances every playing source and every mixer by seconds of real time.
  void Step(float seconds);
  // Mixes one block and hands it to the filters of the listener's object.
  void MixBlock(float* samples, int frames, int channels);
  // Hands one block of a source's own output to the filters on the source's object, in component
  // order (a backend that mixes per source calls it from its audio thread).
  static void FilterSourceBlock(const AudioSource& source, float* samples, int frames, int channels);
  // The active filters on the source's object, in component order, that FilterSourceBlock calls.
  static std::vector<std::shared_ptr<IAudioFilter>> SourceFilters(const AudioSource& source);
  void Attach(GameLoop& loop);
  int PlayingCount() const;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Started(AudioSource& source);
  void Ended(AudioSource& source);
  float EffectiveVolume(const AudioSource& source) const;

  std::shared_ptr<IAudioBackend> backend_;
  std::vector<AudioSource*> playing_;
  std::vector<std::shared_ptr<AudioMixer>> mixers_;
  struct OneShot {
    int sourceId;
    float left;
  };
  std::vector<OneShot> oneShots_;
  AudioListener* listener_ = nullptr;
  std::vector<AudioListener*> listeners_;
  bool nullBackend_ = true;
  CompositeDisposable subscriptions_;
};

}  // namespace Velmora::Platform

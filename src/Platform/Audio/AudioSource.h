#pragma once
// Plays a clip on its object through the world's audio system: volume, pitch, loop, mute,
// spatial blend (0 flat, 1 fully placed at the object's position) and an output mixer group.
// Playback time advances as the audio system steps; a clip that is not looping stops at its end.
#include <memory>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
 public:
  AudioSource() = default;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  AudioMixerGroup* OutputAudioMixerGroup() const { return output_; }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output_ = group; }

  // Starts the clip from the beginning (nothing without a clip).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays the clip once over whatever plays now, without changing the source's clip.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // The clip, or a one-shot, is playing.
  bool IsPlaying() const { return (playing_ && !paused_) || oneShots_ > 0; }
  // Seconds into the clip.
  float Time() const { return time_; }
  void SetTime(float seconds);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  std::shared_ptr<AudioClip> clip_;
  AudioMixerGroup* output_ = nullptr;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  NotCopied<float> time_;
  NotCopied<int> oneShots_;
  NotCopied<bool> playing_;
  NotCopied<bool> paused_;
};

// Where spatial sounds are heard from: one per world is used, the first enabled.
class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Velmora::Platform

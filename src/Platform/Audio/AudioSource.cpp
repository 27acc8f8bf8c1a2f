/*
 * Turns calls on a source into backend commands while keeping the source's own flags and time in
 * agreement with the audio system's playing list. Starting a sound enters the source in that list
 * through Started, and stopping takes it out through Ended; between the two, AudioSystem::Step
 * moves the time. Listeners register here too, in the order they are enabled.
 */
#include "Platform/Audio/AudioSource.h"

#include <algorithm>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Stopping first ends the old clip at the backend; a paused source still counts as playing_
  // here.
  if (playing_) Stop();
  clip_ = std::move(clip);
  time_ = 0.0f;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // For a source already in the playing list, Started sends the backend an Update with the new
  // volume.
  if (IsPlaying()) World().Service<AudioSystem>().Started(*this);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (IsPlaying()) World().Service<AudioSystem>().Started(*this);
}

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::Awake() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // One-shots can run without playing_ being set, so both are tested before the source leaves.
  if (playing_ || oneShots_ > 0) Stop();
}

void AudioSource::Play() {
  if (!clip_ || !IsAttached()) return;
  AudioSystem& audio = World().Service<AudioSystem>();
  time_ = 0.0f;
  playing_ = true;
  paused_ = false;
  audio.Backend().Play(*this, *clip_, audio.EffectiveVolume(*this), false);
  audio.Started(*this);
}

void AudioSource::Stop() {
  if (!IsAttached()) return;
  // Read before the flags are cleared, so that a source with nothing running sends no Stop to the
  // backend.
  const bool wasPlaying = playing_ || oneShots_ > 0;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  if (!wasPlaying) return;
  AudioSystem& audio = World().Service<AudioSystem>();
  audio.Backend().Stop(*this);
  audio.Ended(*this);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  World().Service<AudioSystem>().Backend().Pause(*this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  World().Service<AudioSystem>().Backend().Pause(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !IsAttached()) return;
  AudioSystem& audio = World().Service<AudioSystem>();
  // A source volume of 0.5 with a scale of 0.5 reaches the backend as 0.25.
  audio.Backend().Play(*this, *clip, audio.EffectiveVolume(*this) * volumeScale, true);
  ++oneShots_;
  // The entry holds the seconds left, and Step matches it to this source by instance id to lower
  // oneShots_ again.
  audio.oneShots_.push_back({GetInstanceID(), clip->Length()});
  audio.Started(*this);
}

void AudioSource::SetTime(float seconds) {
  time_ = clip_ ? std::clamp(seconds, 0.0f, clip_->Length()) : 0.0f;
}

void AudioListener::OnEnable() {
  AudioSystem& audio = World().Service<AudioSystem>();
  audio.listeners_.push_back(this);
  if (audio.listener_ == nullptr) audio.listener_ = this;
}

void AudioListener::OnDisable() {
  AudioSystem& audio = World().Service<AudioSystem>();
  audio.listeners_.erase(std::remove(audio.listeners_.begin(), audio.listeners_.end(), this),
                         audio.listeners_.end());
  // The listener enabled longest among those remaining takes over.
  if (audio.listener_ == this)
    audio.listener_ = audio.listeners_.empty() ? nullptr : audio.listeners_.front();
}

}  // namespace Velmora::Platform

/*
 * Tracks which sources are sounding and tells the backend when they start, change and end. Sources
 * enter the playing list through Started and leave it through Ended, or in Step once their clip
 * and one-shots have run out. The list holds plain pointers, so a source has to leave it before it
 * is destroyed, which AudioSource::OnDisable does by stopping. Mixed blocks take a separate path,
 * from the backend through the filters on the listener's object.
 */
#include "Platform/Audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform {

void NullAudioBackend::Play(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot) {
  calls_.push_back({oneShot ? "PlayOneShot" : "Play", source.GetInstanceID(), clip.Name(), volume});
}

void NullAudioBackend::Stop(const AudioSource& source) {
  calls_.push_back({"Stop", source.GetInstanceID(), "", 0.0f});
}

void NullAudioBackend::Pause(const AudioSource& source, bool paused) {
  calls_.push_back({paused ? "Pause" : "UnPause", source.GetInstanceID(), "", 0.0f});
}

void NullAudioBackend::Update(const AudioSource& source, float volume, glm::vec3) {
  calls_.push_back({"Update", source.GetInstanceID(), "", volume});
}

void NullAudioBackend::MixBlock(float* samples, int frames, int channels) {
  std::fill(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
}

AudioSystem::AudioSystem() : backend_(std::make_shared<NullAudioBackend>()) {}

// The loop's callback captures this, so it is dropped before the members it uses are destroyed.
AudioSystem::~AudioSystem() { subscriptions_.Dispose(); }

void AudioSystem::SetBackend(std::shared_ptr<IAudioBackend> backend) {
  // The flag is set before backend is moved from, since the pointer is empty afterwards.
  nullBackend_ = !backend;
  backend_ = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

NullAudioBackend* AudioSystem::NullBackend() const {
  // The cast holds because the flag is true only while the backend is one this class created; a
  // NullAudioBackend passed to SetBackend gives null here.
  return nullBackend_ ? static_cast<NullAudioBackend*>(backend_.get()) : nullptr;
}

void AudioSystem::AddMixer(std::shared_ptr<AudioMixer> mixer) { mixers_.push_back(std::move(mixer)); }

float AudioSystem::EffectiveVolume(const AudioSource& source) const {
  return source.Mute() ? 0.0f : source.Volume();
}

void AudioSystem::Started(AudioSource& source) {
  // A source appears once in the list however many sounds it plays, so a repeated start becomes an
  // Update.
  if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end())
    playing_.push_back(&source);
  else
    backend_->Update(source, EffectiveVolume(source), source.GetTransform().Position());
}

void AudioSystem::Ended(AudioSource& source) {
  playing_.erase(std::remove(playing_.begin(), playing_.end(), &source), playing_.end());
  const int id = source.GetInstanceID();
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(), [id](const OneShot& s) { return s.sourceId == id; }),
      oneShots_.end());
  source.oneShots_ = 0;
}

void AudioSystem::Step(float seconds) {
  // Mixers move first so that AfterStep, at the end, finds this step's parameter values.
  for (auto& mixer : mixers_) mixer->Step(seconds);
  // One-shots end by their own length.
  for (OneShot& shot : oneShots_) shot.left -= seconds;
  // The index advances only when a source stays, because erasing shifts the next one into the same
  // slot.
  for (size_t i = 0; i < playing_.size();) {
    AudioSource& s = *playing_[i];
    int finishedShots = 0;
    for (const OneShot& shot : oneShots_)
      if (shot.sourceId == s.GetInstanceID() && shot.left <= 0.0f) ++finishedShots;
    s.oneShots_ = std::max(s.oneShots_ - finishedShots, 0);
    if (s.playing_ && !s.paused_ && s.clip_) {
      // Playback time runs forward for a negative pitch too: pitch -2 over 0.5 seconds adds 1
      // second.
      s.time_ += seconds * std::abs(s.pitch_);
      const float length = s.clip_->Length();
      if (s.time_ >= length) {
        // Wrapping keeps the overshoot: 5 seconds into a 2 second clip becomes 1. A looping clip
        // of zero length ends instead, as fmod by zero gives no usable time.
        if (s.loop_ && length > 0.0f) {
          s.time_ = std::fmod(s.time_, length);
        } else {
          s.playing_ = false;
          s.time_ = 0.0f;
        }
      }
    }
    // A paused source keeps playing_ set and so stays in the list; a finished clip waits here for
    // its one-shots.
    if (!s.playing_ && s.oneShots_ == 0) {
      backend_->Stop(s);
      playing_.erase(playing_.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
  // Expired entries go only after the loop above has counted them against their sources.
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.left <= 0.0f; }),
      oneShots_.end());
  backend_->AfterStep();
}

void AudioSystem::MixBlock(float* samples, int frames, int channels) {
  backend_->MixBlock(samples, frames, channels);
  if (listener_ == nullptr) return;
  // The filters share one buffer, so each gets what the one before it wrote.
  const auto& components = listener_->GameObject().Components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* filter = dynamic_cast<IAudioFilter*>(components[i].get());
        filter != nullptr && components[i]->IsActiveAndEnabled())
      filter->OnAudioFilterRead(samples, frames, channels);
}

void AudioSystem::FilterSourceBlock(const AudioSource& source, float* samples, int frames, int channels) {
  const auto& components = source.GameObject().Components();
  for (size_t i = 0; i < components.size(); ++i)
    if (auto* filter = dynamic_cast<IAudioFilter*>(components[i].get());
        filter != nullptr && components[i]->IsActiveAndEnabled())
      filter->OnAudioFilterRead(samples, frames, channels);
}

std::vector<std::shared_ptr<IAudioFilter>> AudioSystem::SourceFilters(const AudioSource& source) {
  std::vector<std::shared_ptr<IAudioFilter>> filters;
  // Each pointer shares ownership with its component while pointing at the filter interface, so a
  // filter in the returned list outlives its removal from the object.
  for (const auto& component : source.GameObject().Components())
    if (auto* filter = dynamic_cast<IAudioFilter*>(component.get());
        filter != nullptr && component->IsActiveAndEnabled())
      filters.emplace_back(component, filter);
  return filters;
}

void AudioSystem::Attach(GameLoop& loop) {
  subscriptions_.Add(
      loop.SubscribeUpdate([this, &loop] { Step(static_cast<float>(loop.UnscaledDeltaTime())); }));
}

// Counts sources, not sounds, and includes paused ones.
int AudioSystem::PlayingCount() const { return static_cast<int>(playing_.size()); }

}  // namespace Velmora::Platform

/*
 * Plays music and effects on pooled sources and keeps their clips loaded by reference count. Load
 * and LoadAsync register clips under lowercase names, and playing by name only looks there, so a
 * clip has to be loaded first. Starting music or a plain effect adds a watch; Tick, run on every
 * update, moves sources with their targets, continues playlists and returns finished sources to
 * their pool. Shared effects have no watch and are kept by clip instead. Volumes go to the mixer
 * and the stored settings together, and Initialize applies the stored ones.
 */
#include "App/Audio/AudioManager.h"

#include <algorithm>

#include "App/Audio/AudioExtensions.h"
#include "App/Bundles/AssetBundleManager.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Tasks/WhenAll.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::Grillhaus {

using Platform::AudioSource;
using Platform::Task;

AudioManager::AudioManager(std::shared_ptr<AssetBundleManager> assetBundleManager,
                           std::shared_ptr<Platform::AudioMixer> audioMixer,
                           std::shared_ptr<Platform::StoredSettings> storedSettings,
                           std::shared_ptr<AudioSourcePool> musicAudioSourcePool,
                           std::shared_ptr<AudioSourcePool> sfxAudioSourcePool,
                           std::shared_ptr<AudioTransmitterPool> transmitterPool,
                           Platform::Observable<Platform::Unit> everyUpdate)
    : assetBundleManager_(std::move(assetBundleManager)),
      audioMixer_(std::move(audioMixer)),
      storedSettings_(std::move(storedSettings)),
      musicAudioSourcePool_(std::move(musicAudioSourcePool)),
      sfxAudioSourcePool_(std::move(sfxAudioSourcePool)),
      transmitterPool_(std::move(transmitterPool)) {
  subscriptions_.Add(everyUpdate.Subscribe([this](Platform::Unit) { Tick(); }));
}

// The update callback holds this, so it is cut off before any member is destroyed.
AudioManager::~AudioManager() { subscriptions_.Dispose(); }

void AudioManager::Initialize() {
  // Reads each stored volume and sets it again, which brings the mixer in line with the settings.
  // A volume never stored reads as 1 and is written back as 1.
  SetMasterVolume(MasterVolume());
  SetMusicVolume(MusicVolume());
  SetSFXVolume(SFXVolume());
}

// --- Volumes ---

float AudioManager::StoredVolume(const char* key) const { return storedSettings_->GetFloat(key, 1.0f); }

void AudioManager::SetVolume(const char* parameter, const char* key, float value) {
  // The mixer gets decibels, while the settings keep the linear value, so the getters return
  // exactly what was set.
  audioMixer_->SetFloat(parameter, AudioExtensions::ToDecibel(value));
  storedSettings_->SetFloat(key, value);
}

float AudioManager::MasterVolume() const { return StoredVolume(MASTER_VOLUME_KEY); }
void AudioManager::SetMasterVolume(float value) {
  SetVolume(MASTER_VOLUME_PARAMETER, MASTER_VOLUME_KEY, value);
}
float AudioManager::MusicVolume() const { return StoredVolume(MUSIC_VOLUME_KEY); }
void AudioManager::SetMusicVolume(float value) { SetVolume(MUSIC_VOLUME_PARAMETER, MUSIC_VOLUME_KEY, value); }
float AudioManager::SFXVolume() const { return StoredVolume(SFX_VOLUME_KEY); }
void AudioManager::SetSFXVolume(float value) { SetVolume(SFX_VOLUME_PARAMETER, SFX_VOLUME_KEY, value); }

void AudioManager::SetMute(bool mute) {
  // Only the mixer changes. The stored master volume stays as it was, so unmuting can read it
  // back.
  audioMixer_->SetFloat(MASTER_VOLUME_PARAMETER, AudioExtensions::ToDecibel(mute ? 0.0f : MasterVolume()));
}

// --- Clips ---

std::string AudioManager::BundleOf(const std::string& clipName) {
  const auto slash = clipName.find_last_of('/');
  const auto dot = clipName.find_last_of('.');
  // A dot counts as the start of an extension only after the last slash: "music/theme.ogg" becomes
  // "music/theme", but "v1.2/theme" stays whole.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return clipName;
  return clipName.substr(0, dot);
}

std::string AudioManager::AssetOf(const std::string& clipName) {
  const auto slash = clipName.find_last_of('/');
  // Unlike the bundle name, the asset name keeps its extension: "music/theme.ogg" gives
  // "theme.ogg".
  return slash == std::string::npos ? clipName : clipName.substr(slash + 1);
}

// The name must already be in lower case. Load passes false, since it looked the name up just
// before without suspending in between; only an asynchronous load can find that another one got
// there first.
void AudioManager::Register(const std::string& name, ClipPtr clip, bool surplusBundleReference) {
  if (const auto found = loadedAudioClips_.find(name); found != loadedAudioClips_.end()) {
    // Another load of the name finished first: count this one on the same clip, and give back
    // the bundle reference it took, since the clip holds one already.
    found->second->Retain();
    if (surplusBundleReference) assetBundleManager_->UnloadAssetBundle(BundleOf(name));
    return;
  }
  loadedAudioClips_.emplace(name, std::make_unique<Holder>(std::move(clip)));
}

void AudioManager::Load(const std::vector<std::string>& names) {
  for (const std::string& given : names) {
    const std::string name = AssetBundleManager::Lower(given);
    if (const auto found = loadedAudioClips_.find(name); found != loadedAudioClips_.end()) {
      // A clip that is already loaded is only counted, so a name listed twice also needs two
      // unloads. No further bundle reference is taken, which is why Unload gives back just one at
      // the end.
      found->second->Retain();
      continue;
    }
    if (auto clip =
            assetBundleManager_->LoadAsset<Platform::AudioClip>(BundleOf(name), AssetOf(name), false, {}))
      Register(name, std::move(clip), false);
  }
}

// The name is taken by value because the coroutine goes on using it after it has suspended, when
// the caller's string may be gone.
Task<void> AudioManager::LoadOneAsync(std::string given) {
  const std::string name = AssetBundleManager::Lower(given);
  if (const auto found = loadedAudioClips_.find(name); found != loadedAudioClips_.end()) {
    found->second->Retain();
    co_return;
  }
  // While this waits, another load of the same name may finish, as both saw it missing above.
  // Register is told so and sorts out the extra bundle reference.
  auto clip = co_await assetBundleManager_->LoadAssetAsync<Platform::AudioClip>(BundleOf(name), AssetOf(name),
                                                                                false, {});
  if (clip) Register(name, std::move(clip), true);
}

Task<void> AudioManager::LoadAsync(std::vector<std::string> names) {
  std::vector<Task<void>> loads;
  loads.reserve(names.size());
  for (std::string& name : names) loads.push_back(LoadOneAsync(std::move(name)));
  co_await Platform::WhenAll(std::move(loads));
}

// Names that are not loaded are skipped. The bundle is given back only when the last reference to
// the clip goes, to match the single bundle reference a registered clip holds.
void AudioManager::Unload(const std::vector<std::string>& names) {
  for (const std::string& given : names) {
    const std::string name = AssetBundleManager::Lower(given);
    const auto found = loadedAudioClips_.find(name);
    if (found == loadedAudioClips_.end()) continue;
    found->second->Release();
    if (found->second->ReferenceCount() <= 0) {
      assetBundleManager_->UnloadAssetBundle(BundleOf(name));
      loadedAudioClips_.erase(found);
    }
  }
}

void AudioManager::UnloadAll() {
  // Unload erases from the map, so names and counts are copied before anything is released. A clip
  // counted three times is unloaded three times, and the last call removes it.
  std::vector<std::pair<std::string, int>> counts;
  for (const auto& [name, holder] : loadedAudioClips_) counts.emplace_back(name, holder->ReferenceCount());
  for (const auto& [name, count] : counts)
    for (int i = 0; i < count; ++i) Unload({name});
}

AudioManager::ClipPtr AudioManager::GetClip(std::string_view name) const {
  const auto found = loadedAudioClips_.find(AssetBundleManager::Lower(name));
  return found == loadedAudioClips_.end() ? nullptr : found->second->Object();
}

int AudioManager::ReferenceCount(std::string_view name) const {
  const auto found = loadedAudioClips_.find(AssetBundleManager::Lower(name));
  return found == loadedAudioClips_.end() ? 0 : found->second->ReferenceCount();
}

// --- Music ---

AudioManager::ClipPtr AudioManager::PickClip(const std::vector<ClipPtr>& clips) const {
  // The list must not be empty. Picks are independent, so the same clip can come twice in a row.
  return clips[static_cast<size_t>(Platform::RandomUtil::Range(0, static_cast<int32_t>(clips.size())))];
}

AudioSource* AudioManager::PlayMusic(const std::vector<ClipPtr>& clips, bool loop) {
  if (clips.empty()) return nullptr;
  AudioSource& source = musicAudioSourcePool_->Spawn();
  // With two or more clips the loop argument is ignored: the source must come to an end, so that
  // Tick can notice it and pick the next clip. A single clip loops as asked, and its watch gets an
  // empty playlist.
  const bool playlist = clips.size() > 1;
  source.SetClip(playlist ? PickClip(clips) : clips.front());
  source.SetLoop(playlist ? false : loop);
  source.Play();
  watches_.push_back(Watch{&source, true, playlist ? clips : std::vector<ClipPtr>{}, false, {}});
  return &source;
}

AudioSource* AudioManager::PlayMusic(const std::vector<std::string>& names) {
  // Names that are not loaded are left out. If only one of several remains, it plays as a single
  // looping clip, and if none does, the result is null.
  std::vector<ClipPtr> clips;
  for (const std::string& name : names)
    if (auto clip = GetClip(name)) clips.push_back(std::move(clip));
  return PlayMusic(clips, true);
}

AudioSource* AudioManager::PlayMusicOnce(const ClipPtr& clip) {
  return PlayMusic(std::vector<ClipPtr>{clip}, false);
}

AudioSource* AudioManager::PlayMusicOnce(std::string_view name) {
  auto clip = GetClip(name);
  return clip ? PlayMusicOnce(clip) : nullptr;
}

bool AudioManager::Return(AudioSource& source, bool music) {
  auto& pool = music ? *musicAudioSourcePool_ : *sfxAudioSourcePool_;
  // A source that is not out of this pool is left untouched, so a second stop of the same source
  // does nothing.
  if (!pool.IsOut(source)) return false;
  watches_.erase(std::remove_if(watches_.begin(), watches_.end(),
                                [&source](const Watch& w) { return w.source == &source; }),
                 watches_.end());
  // Cleared so that a source waiting in the pool does not hold on to a clip that may be unloaded.
  source.SetClip(nullptr);
  pool.Despawn(source);
  return true;
}

void AudioManager::StopMusic(AudioSource& source) { Return(source, true); }

// --- Effects ---

AudioSource* AudioManager::PlaySFX(const ClipPtr& clip, Platform::Transform* target, bool loop) {
  AudioSource& source = sfxAudioSourcePool_->Spawn();
  source.SetClip(clip);
  // The watch is filled before it is stored. Its target is locked again in Tick on every update,
  // so an effect does not keep the object it follows alive.
  Watch watch{&source, false, {}, target != nullptr, {}};
  if (target != nullptr) {
    source.GetTransform().SetPosition(target->Position());
    source.SetSpatialBlend(1.0f);
    // The target must be owned by a shared pointer, or shared_from_this() fails.
    watch.target = target->shared_from_this();
  } else {
    // Set in this branch too, because a source from the pool may still carry the spatial blend of
    // its last use.
    source.SetSpatialBlend(0.0f);
  }
  source.SetLoop(loop);
  source.Play();
  watches_.push_back(std::move(watch));
  return &source;
}

AudioSource* AudioManager::PlaySFX(std::string_view name, Platform::Transform* target, bool loop) {
  auto clip = GetClip(name);
  return clip ? PlaySFX(clip, target, loop) : nullptr;
}

void AudioManager::StopSFX(AudioSource& source) { Return(source, false); }

AudioTransmitter* AudioManager::PlaySharedSFX(const ClipPtr& clip) {
  // One transmitter serves all who ask for the same clip; a later call gets the running one and
  // does not restart the sound.
  if (const auto found = transmitters_.find(clip); found != transmitters_.end()) return found->second;
  AudioTransmitter& transmitter = transmitterPool_->Spawn();
  transmitters_.emplace(clip, &transmitter);
  if (AudioSource* source = transmitter.Source()) {
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
  }
  return &transmitter;
}

// --- Every frame ---

void AudioManager::Tick() {
  // Steps below may end watches: walk a copy of the sources.
  std::vector<AudioSource*> sources;
  sources.reserve(watches_.size());
  for (const Watch& watch : watches_) sources.push_back(watch.source);
  for (AudioSource* source : sources) {
    // Looked up again for each source, since an earlier step may have erased watches and so moved
    // the others or removed this one.
    const auto found = std::find_if(watches_.begin(), watches_.end(),
                                    [source](const Watch& w) { return w.source == source; });
    if (found == watches_.end()) continue;
    Watch& watch = *found;
    // Only the watch is dropped. The source is no longer this watch's to stop or return to the
    // pool.
    if (!source->GameObject().ActiveInHierarchy()) {  // taken back by someone else
      watches_.erase(found);
      continue;
    }
    // A looping effect whose target is gone would never end by itself, so it is stopped. A
    // one-shot plays to its end at the last position and is returned below.
    if (watch.followsTarget) {
      auto target = watch.target.lock();
      if (target && !target->IsDestroyed()) {
        source->GetTransform().SetPosition(target->GetTransform().Position());
      } else if (source->Loop()) {
        StopSFX(*source);
        continue;
      }
    }
    if (source->IsPlaying()) continue;
    // PlayMusic stores a playlist only for two or more clips, so a single track falls through to
    // Return once it has ended.
    if (watch.music && watch.playlist.size() >= 2) {
      source->SetClip(PickClip(watch.playlist));
      source->Play();
    } else {
      Return(*source, watch.music);
    }
  }
}

}  // namespace Velmora::Grillhaus

#pragma once
// The game's one entry for sound. Keeps the three player volumes (linear 0 to 1) in stored
// settings and writes them to the mixer in decibels; loads clips by name, each from a bundle
// of its own ("audio/music/theme.wav" is the asset "theme.wav" of the bundle
// "audio/music/theme"), counted per load; plays music and effects on pooled sources and takes
// each source back once it falls silent (checked every frame). Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Audio/AudioSourcePool.h"
#include "App/Pools/Referable.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {
class AudioClip;
class AudioMixer;
class StoredSettings;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class AssetBundleManager;

class AudioManager : public Platform::IInitializable, public Platform::IAudioManager {
 public:
  static constexpr const char* MASTER_VOLUME_PARAMETER = "Master Volume";
  static constexpr const char* MUSIC_VOLUME_PARAMETER = "Music Volume";
  static constexpr const char* SFX_VOLUME_PARAMETER = "SFX Volume";
  static constexpr const char* MASTER_VOLUME_KEY = "MASTER_VOLUME";
  static constexpr const char* MUSIC_VOLUME_KEY = "MUSIC_VOLUME";
  static constexpr const char* SFX_VOLUME_KEY = "SFX_VOLUME";

  using ClipPtr = std::shared_ptr<Platform::AudioClip>;

  // `everyUpdate` ticks once per rendered frame (the loop's EveryUpdate()).
  AudioManager(std::shared_ptr<AssetBundleManager> assetBundleManager,
               std::shared_ptr<Platform::AudioMixer> audioMixer,
               std::shared_ptr<Platform::StoredSettings> storedSettings,
               std::shared_ptr<AudioSourcePool> musicAudioSourcePool,
               std::shared_ptr<AudioSourcePool> sfxAudioSourcePool,
               std::shared_ptr<AudioTransmitterPool> transmitterPool,
               Platform::Observable<Platform::Unit> everyUpdate);
  ~AudioManager() override;
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // Writes the stored volumes to the mixer.
  void Initialize() override;

  // --- Volumes ---
  float MasterVolume() const;
  void SetMasterVolume(float value);
  float MusicVolume() const;
  void SetMusicVolume(float value);
  float SFXVolume() const;
  void SetSFXVolume(float value);
  // Silences the master parameter without storing anything; false restores the stored level.
  void SetMute(bool mute);

  // --- Clips ---
  // A clip that cannot be found is skipped; a name loaded again is counted again.
  void Load(const std::vector<std::string>& names) override;
  // All at once; loads of one name that overlap register the clip once and keep one bundle
  // reference. Fails with the first failure once all have ended.
  Platform::Task<void> LoadAsync(std::vector<std::string> names);
  void Unload(const std::vector<std::string>& names) override;
  void UnloadAll();
  // The registered clip, or none.
  ClipPtr GetClip(std::string_view name) const;
  int ReferenceCount(std::string_view name) const;

  // --- Music ---
  // One clip plays as asked; several play as an endless random playlist, never looping one.
  Platform::AudioSource* PlayMusic(const std::vector<ClipPtr>& clips, bool loop = true);
  Platform::AudioSource* PlayMusic(const std::vector<std::string>& names);
  Platform::AudioSource* PlayMusicOnce(const ClipPtr& clip);
  Platform::AudioSource* PlayMusicOnce(std::string_view name);
  void StopMusic(Platform::AudioSource& source);

  // --- Effects ---
  // With a target the sound follows it; a looping one stops once the target is gone.
  Platform::AudioSource* PlaySFX(const ClipPtr& clip, Platform::Transform* target, bool loop) override;
  Platform::AudioSource* PlaySFX(const ClipPtr& clip, bool loop) { return PlaySFX(clip, nullptr, loop); }
  Platform::AudioSource* PlaySFX(std::string_view name, Platform::Transform* target, bool loop) override;
  Platform::AudioSource* PlaySFX(std::string_view name, bool loop) { return PlaySFX(name, nullptr, loop); }
  void StopSFX(Platform::AudioSource& source) override;
  // The clip's one transmitter, started looping on first use; never stopped by the manager.
  AudioTransmitter* PlaySharedSFX(const ClipPtr& clip);

 private:
  using Holder = ReferableOf<ClipPtr>;
  struct Watch {
    Platform::AudioSource* source = nullptr;
    bool music = false;
    std::vector<ClipPtr> playlist;  // two or more: a random playlist
    bool followsTarget = false;
    std::weak_ptr<Platform::Component> target;
  };

  static std::string BundleOf(const std::string& clipName);
  static std::string AssetOf(const std::string& clipName);
  void SetVolume(const char* parameter, const char* key, float value);
  float StoredVolume(const char* key) const;
  void Register(const std::string& name, ClipPtr clip, bool surplusBundleReference);
  Platform::Task<void> LoadOneAsync(std::string name);
  ClipPtr PickClip(const std::vector<ClipPtr>& clips) const;
  void Tick();
  bool Return(Platform::AudioSource& source, bool music);

  std::shared_ptr<AssetBundleManager> assetBundleManager_;
  std::shared_ptr<Platform::AudioMixer> audioMixer_;
  std::shared_ptr<Platform::StoredSettings> storedSettings_;
  std::shared_ptr<AudioSourcePool> musicAudioSourcePool_;
  std::shared_ptr<AudioSourcePool> sfxAudioSourcePool_;
  std::shared_ptr<AudioTransmitterPool> transmitterPool_;
  std::map<std::string, std::unique_ptr<Holder>, std::less<>> loadedAudioClips_;
  std::map<ClipPtr, AudioTransmitter*> transmitters_;
  std::vector<Watch> watches_;
  Platform::CompositeDisposable subscriptions_;
};

}  // namespace Velmora::Grillhaus

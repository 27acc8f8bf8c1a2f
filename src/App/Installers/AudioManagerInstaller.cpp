/*
 * Binds the audio services as single objects and builds the templates they are copied from.
 * MakeAudioTemplates creates inactive source objects and a mixer and returns them as Settings;
 * once those are bound in the container, InstallBindings hands each one to the pool or binding
 * that uses it. The pools and the audio manager are made later by their factories, when something
 * resolves them, so the order of the bindings among themselves does not matter.
 */
#include "App/Installers/AudioManagerInstaller.h"

#include "App/Audio/AudioManager.h"
#include "App/Audio/AudioSourcePool.h"
#include "App/Audio/AudioTransmitter.h"
#include "App/Audio/Deejay.h"
#include "App/Bundles/AssetBundleManager.h"
#include "App/Installers/SceneTemplates.h"
#include "App/Pools/SceneObjectPool.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"

namespace Velmora::Grillhaus::Installers {

using Platform::DiContainer;

void AudioManagerInstaller::InstallBindings(DiContainer& container) {
  // Resolved at once, not inside a factory, so the Settings have to be bound before this installer
  // runs. Each pool's factory then keeps its own shared pointer to its template.
  const auto settings = container.Resolve<Settings>();
  container.Bind<AudioManager, Platform::IAudioManager>()
      .To([](DiContainer& c) {
        return std::make_shared<AudioManager>(
            c.Resolve<AssetBundleManager>(), c.Resolve<Platform::AudioMixer>(),
            c.Resolve<Platform::StoredSettings>(), c.ResolveId<AudioSourcePool>(MusicPoolId),
            c.ResolveId<AudioSourcePool>(SFXPoolId), c.Resolve<AudioTransmitterPool>(),
            c.Resolve<Platform::GameLoop>()->EveryUpdate());
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<Deejay>()
      .To([](DiContainer& c) { return std::make_shared<Deejay>(c.Resolve<Platform::AudioMixer>()); })
      .AsSingle();
  // Music and effects use the same pool type, so only the id tells them apart, and AudioManager
  // has to resolve both by id. This pool is given a size of 0, the effects' pool SFXPoolSize,
  // which is 10.
  container.Bind<AudioSourcePool>()
      .To([original = settings->MusicAudioSource](DiContainer& c) {
        return std::make_shared<AudioSourcePool>(c.Resolve<SceneObjectPool>(), original, 0);
      })
      .AsSingle()
      .WithId(MusicPoolId);
  container.Bind<AudioSourcePool>()
      .To([original = settings->SFXAudioSource](DiContainer& c) {
        return std::make_shared<AudioSourcePool>(c.Resolve<SceneObjectPool>(), original, SFXPoolSize);
      })
      .AsSingle()
      .WithId(SFXPoolId);
  container.Bind<AudioTransmitterPool>()
      .To([original = settings->Transmitter](DiContainer& c) {
        return std::make_shared<AudioTransmitterPool>(c.Resolve<SceneObjectPool>(), original,
                                                      TransmitterPoolSize);
      })
      .AsSingle();
  container.Bind<Platform::AudioMixer>().FromInstance(settings->AudioMixer);
}

AudioManagerInstaller::Settings MakeAudioTemplates(Platform::SceneWorld& world) {
  auto& templates = TemplateRoot(world);
  AudioManagerInstaller::Settings settings;
  // The object is switched off before it gets its audio source, and play-on-awake is cleared as
  // well, so the template itself makes no sound.
  auto source = [&templates](const char* name) {
    auto object = templates.CreateChild(name);
    object->SetActive(false);
    object->AddComponent<Platform::AudioSource>().SetPlayOnAwake(false);
    return object;
  };
  settings.MusicAudioSource = source("MusicAudioSource");
  settings.SFXAudioSource = source("SFXAudioSource");
  settings.Transmitter = source("AudioTransmitter");
  // The transmitter template is an ordinary source object with one more component, so its copies
  // carry an AudioSource beside the AudioTransmitter.
  settings.Transmitter->AddComponent<AudioTransmitter>();
  settings.AudioMixer = std::make_shared<Platform::AudioMixer>("Mixer");
  for (const char* parameter : {AudioManager::MASTER_VOLUME_PARAMETER, AudioManager::MUSIC_VOLUME_PARAMETER,
                                AudioManager::SFX_VOLUME_PARAMETER})
    settings.AudioMixer->ExposeParameter(parameter, 0.0f);
  for (const char* snapshot : {"BGM", "Machine", "Small World"}) settings.AudioMixer->AddSnapshot(snapshot);
  return settings;
}

}  // namespace Velmora::Grillhaus::Installers

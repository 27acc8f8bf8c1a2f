#pragma once
// The audio services: the manager, the snapshot switcher, the pooled sources for music and sound
// effects, the transmitters and the mixer.
#include <memory>

#include "Platform/DI/Installer.h"

namespace Velmora::Platform {
class AudioMixer;
class SceneObject;
class SceneWorld;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Installers {

class AudioManagerInstaller final : public Platform::Installer {
 public:
  struct Settings {
    std::shared_ptr<Platform::SceneObject> MusicAudioSource;
    std::shared_ptr<Platform::SceneObject> SFXAudioSource;
    std::shared_ptr<Platform::SceneObject> Transmitter;
    std::shared_ptr<Platform::AudioMixer> AudioMixer;
  };
  static constexpr const char* MusicPoolId = "Music";
  static constexpr const char* SFXPoolId = "SFX";
  static constexpr int SFXPoolSize = 10;
  static constexpr int TransmitterPoolSize = 2;

  // Reads its Settings from the container.
  void InstallBindings(Platform::DiContainer& container) override;
};

// Source templates in the world's persistent scene and the mixer with its three volume
// parameters and the snapshots "BGM", "Machine" and "Small World".
AudioManagerInstaller::Settings MakeAudioTemplates(Platform::SceneWorld& world);

}  // namespace Velmora::Grillhaus::Installers

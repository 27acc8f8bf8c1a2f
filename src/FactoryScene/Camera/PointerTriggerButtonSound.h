#pragma once
// The click sound of a tappable object: plays its clip, or the clip of its name, on every click
// of the object's pointer-click trigger. A clip by name is loaded here and given back when the
// object goes, so the sound holds exactly the use it took.
#include <memory>
#include <string>

#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class AudioClip;
class IAudioManager;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::InGame {

class PointerTriggerButtonSound : public Velmora::Platform::Component {
 public:
  PointerTriggerButtonSound() = default;
  ~PointerTriggerButtonSound() override;

  void Inject(std::shared_ptr<Velmora::Platform::IAudioManager> audioManager) {
    audioManager_ = std::move(audioManager);
  }

  // Set when the scene is authored; the clip wins over the name.
  std::shared_ptr<Velmora::Platform::AudioClip> clickAudioClip;
  std::string clickAudioClipName;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Play();

  std::shared_ptr<Velmora::Platform::IAudioManager> audioManager_;
  Velmora::Platform::Disposable clicks_;
  bool loadedName_ = false;
};

}  // namespace Velmora::Grillhaus::InGame

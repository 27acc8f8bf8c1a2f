#pragma once
// The sounds of a button: one shots on click and on press, and a loop from the first held frame
// until release (or until the button goes away). Its object carries a button and a selectable
// extension (press, held, release).
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/IAudioManager.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::UI {

// A clip, or a name the sound player loads; the clip wins.
struct UISoundRef {
  std::shared_ptr<Platform::AudioClip> clip;
  std::string name;

  bool IsSet() const { return clip || !name.empty(); }
  bool UsesName() const { return !clip && !name.empty(); }
  Platform::AudioSource* Play(Platform::IAudioManager& audio, bool loop) const;
};

class ButtonSound : public Platform::Component, public IContainerInjectable {
 public:
  void Inject(Platform::IAudioManager& audioManager) { audioManager_ = &audioManager; }
  void InjectFrom(Platform::DiContainer& container) override;
  void SetClick(UISoundRef sound) { click_ = std::move(sound); }
  void SetPress(UISoundRef sound) { press_ = std::move(sound); }
  void SetHeld(UISoundRef sound) { held_ = std::move(sound); }

  void HandleOnClick();
  void HandleOnPress();
  void HandleOnHeld();
  void HandleOnRelease();
  bool IsHeldPlaying() const { return heldAudioSource_ != nullptr; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Load(const UISoundRef& sound);

  UISoundRef click_;
  UISoundRef press_;
  UISoundRef held_;
  Platform::IAudioManager* audioManager_ = nullptr;
  Platform::NotCopied<Platform::AudioSource*> heldAudioSource_;
  Platform::NotCopied<std::vector<std::string>> loaded_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

// The sounds of a toggle: a one shot when its value changes to on, another when it changes to
// off, whether by a tap or from code with notification.
class ToggleSound : public Platform::Component, public IContainerInjectable {
 public:
  void Inject(Platform::IAudioManager& audioManager) { audioManager_ = &audioManager; }
  void InjectFrom(Platform::DiContainer& container) override;
  void SetOn(UISoundRef sound) { on_ = std::move(sound); }
  void SetOff(UISoundRef sound) { off_ = std::move(sound); }

  void HandleToggleOn() { Play(on_); }
  void HandleToggleOff() { Play(off_); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Play(const UISoundRef& sound);

  UISoundRef on_;
  UISoundRef off_;
  Platform::IAudioManager* audioManager_ = nullptr;
  Platform::NotCopied<bool> cacheToggleValue_;
  Platform::NotCopied<std::vector<std::string>> loaded_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

}  // namespace Velmora::UI

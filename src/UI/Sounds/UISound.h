#pragma once
// Sounds of the UI, each a component beside the one whose events it voices, playing through the
// game's sound-effect player. A sound is a clip or, when the clip is empty, a name the player
// loads (counted per use, so components may share a name) while the component lives. Wiring
// happens when the component first starts, after the installer has handed it the player.
#include <memory>
#include <string>

#include "Platform/Audio/IAudioManager.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Platform {
class AudioClip;
}  // namespace Velmora::Platform

namespace Velmora::UI {

class View;
class ViewPanel;

// The container's sound player, or none (the component stays silent).
Platform::IAudioManager* ResolveAudioManager(Platform::DiContainer& container);

// The show and hide sounds of a neighbouring T; silent without one.
template <class T>
class UISound : public Platform::Component, public IContainerInjectable {
 public:
  void Inject(Platform::IAudioManager& audioManager) { audioManager_ = &audioManager; }
  void InjectFrom(Platform::DiContainer& container) override {
    audioManager_ = ResolveAudioManager(container);
  }
  void SetOnAudioClip(std::shared_ptr<Platform::AudioClip> clip) { onAudioClip_ = std::move(clip); }
  void SetOffAudioClip(std::shared_ptr<Platform::AudioClip> clip) { offAudioClip_ = std::move(clip); }

  void HandleUIShow() { Play(onAudioClip_); }
  void HandleUIHide() { Play(offAudioClip_); }

 protected:
  virtual void SubscribeEvent(T& target) = 0;

  void Start() override {
    if (auto* target = GetComponent<T>()) SubscribeEvent(*target);
  }
  void OnDestroy() override { subscriptions_.Dispose(); }

  const std::shared_ptr<Platform::AudioClip>& OnAudioClip() const { return onAudioClip_; }
  const std::shared_ptr<Platform::AudioClip>& OffAudioClip() const { return offAudioClip_; }
  Platform::CompositeDisposable& Subscriptions() { return subscriptions_; }

 private:
  void Play(const std::shared_ptr<Platform::AudioClip>& clip) {
    if (audioManager_ != nullptr && clip) audioManager_->PlaySFX(clip, false);
  }

  Platform::IAudioManager* audioManager_ = nullptr;
  std::shared_ptr<Platform::AudioClip> onAudioClip_;
  std::shared_ptr<Platform::AudioClip> offAudioClip_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

// At the end of a view's show and of its hide.
class ViewSound : public UISound<View> {
 protected:
  void SubscribeEvent(View& view) override;
};

// When a panel's show or hide with events ends.
class ViewPanelSound : public UISound<ViewPanel> {
 protected:
  void SubscribeEvent(ViewPanel& panel) override;
};

}  // namespace Velmora::UI

/*
 * Plays the sounds of buttons and toggles by subscribing to their event streams at start and
 * dropping the subscriptions on destroy. The audio player has to be injected before Start runs,
 * because names are loaded there and a missing player skips the loading. Names that were loaded
 * are recorded, so the destroy step unloads just those.
 */
#include "UI/Sounds/ButtonSound.h"

#include "Platform/Gui/Button.h"
#include "Platform/Gui/SelectableExtension.h"
#include "Platform/Gui/Toggle.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Sounds/UISound.h"

namespace Velmora::UI {

// A null result, as when neither clip nor name is set, leaves HandleOnHeld free to try again on
// the next held event.
Platform::AudioSource* UISoundRef::Play(Platform::IAudioManager& audio, bool loop) const {
  if (clip) return audio.PlaySFX(clip, loop);
  if (!name.empty()) return audio.PlaySFX(name, loop);
  return nullptr;
}

void ButtonSound::InjectFrom(Platform::DiContainer& container) {
  audioManager_ = ResolveAudioManager(container);
}

void ToggleSound::InjectFrom(Platform::DiContainer& container) {
  audioManager_ = ResolveAudioManager(container);
}

// A name shared by click and press is loaded twice and listed twice, which keeps the player's
// per-use count balanced at unload.
void ButtonSound::Load(const UISoundRef& sound) {
  if (!sound.UsesName() || audioManager_ == nullptr) return;
  audioManager_->Load({sound.name});
  loaded_.push_back(sound.name);
}

void ButtonSound::Start() {
  if (click_.IsSet()) {
    if (auto* button = GetComponent<Platform::Gui::Button>()) {
      Load(click_);
      subscriptions_.Add(button->OnClick.Subscribe([this] { HandleOnClick(); }));
    }
  }
  // Press and held depend on the extension alone, so they are wired even when the object has no
  // button.
  auto* extension = GetComponent<Platform::Gui::SelectableExtension>();
  if (extension == nullptr) return;
  if (press_.IsSet()) {
    Load(press_);
    subscriptions_.Add(extension->Pressed.Subscribe([this](Platform::PointerButton) { HandleOnPress(); }));
  }
  if (held_.IsSet()) {
    Load(held_);
    subscriptions_.Add(extension->Held.Subscribe([this](Platform::PointerButton) { HandleOnHeld(); }));
    subscriptions_.Add(extension->Released.Subscribe([this](Platform::PointerButton) { HandleOnRelease(); }));
  }
}

void ButtonSound::HandleOnClick() {
  if (audioManager_ != nullptr) click_.Play(*audioManager_, false);
}

void ButtonSound::HandleOnPress() {
  if (audioManager_ != nullptr) press_.Play(*audioManager_, false);
}

void ButtonSound::HandleOnHeld() {
  // Held can fire repeatedly during one hold; the stored source turns the later calls away, so a
  // single loop runs instead of a growing stack.
  if (heldAudioSource_ != nullptr || audioManager_ == nullptr) return;
  heldAudioSource_ = held_.Play(*audioManager_, true);
}

void ButtonSound::HandleOnRelease() {
  if (heldAudioSource_ == nullptr) return;
  // The field is cleared before the stop, so a second release, or the call from OnDestroy, finds
  // null and returns.
  Platform::AudioSource* source = heldAudioSource_;
  heldAudioSource_ = nullptr;
  if (audioManager_ != nullptr) audioManager_->StopSFX(*source);
}

void ButtonSound::OnDestroy() {
  // The callbacks capture this, so they are cut off before the rest of the state is torn down.
  subscriptions_.Dispose();
  if (audioManager_ != nullptr && !loaded_.empty()) audioManager_->Unload(loaded_);
  loaded_.clear();
  // A held sound never outlives its button.
  HandleOnRelease();
}

void ToggleSound::Start() {
  auto* toggle = GetComponent<Platform::Gui::Toggle>();
  if (toggle == nullptr) return;
  cacheToggleValue_ = toggle->IsOn();
  for (const UISoundRef* sound : {&on_, &off_}) {
    if (!sound->UsesName() || audioManager_ == nullptr) continue;
    audioManager_->Load({sound->name});
    loaded_.push_back(sound->name);
  }
  // The stream first reports the current value, which the cached value absorbs.
  subscriptions_.Add(toggle->OnValueChangedAsObservable().Subscribe([this](const bool& value) {
    // A toggle that starts on has true cached: a repeated true returns here, while a later false
    // is stored and plays the off sound.
    if (value == cacheToggleValue_) return;
    cacheToggleValue_ = value;
    value ? HandleToggleOn() : HandleToggleOff();
  }));
}

void ToggleSound::Play(const UISoundRef& sound) {
  if (audioManager_ != nullptr) sound.Play(*audioManager_, false);
}

void ToggleSound::OnDestroy() {
  subscriptions_.Dispose();
  if (audioManager_ != nullptr && !loaded_.empty()) audioManager_->Unload(loaded_);
  loaded_.clear();
}

}  // namespace Velmora::UI

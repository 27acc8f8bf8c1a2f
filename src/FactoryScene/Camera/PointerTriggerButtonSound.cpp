#include "FactoryScene/Camera/PointerTriggerButtonSound.h"

#include "Platform/Audio/IAudioManager.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Grillhaus::InGame {

PointerTriggerButtonSound::~PointerTriggerButtonSound() { clicks_.Dispose(); }

void PointerTriggerButtonSound::Start() {
  // Subscribed once for the object's life: enabling or disabling the sound later changes nothing.
  if (auto* trigger = GetComponent<Velmora::Platform::PointerClickTrigger>())
    clicks_ = trigger->OnPointerClickAsObservable().Subscribe([this](const auto&) { Play(); });
  if (clickAudioClip == nullptr && !clickAudioClipName.empty() && audioManager_ != nullptr) {
    audioManager_->Load({clickAudioClipName});
    loadedName_ = true;
  }
}

void PointerTriggerButtonSound::Play() {
  if (audioManager_ == nullptr) return;
  if (clickAudioClip != nullptr)
    audioManager_->PlaySFX(clickAudioClip, nullptr, false);
  else
    audioManager_->PlaySFX(clickAudioClipName, nullptr, false);
}

void PointerTriggerButtonSound::OnDestroy() {
  clicks_.Dispose();
  // Only the use taken at start is given back: another owner's load of the name stays.
  if (loadedName_ && audioManager_ != nullptr) audioManager_->Unload({clickAudioClipName});
  loadedName_ = false;
}

}  // namespace Velmora::Grillhaus::InGame

/*
 * Drives the button's height, glow and click sound from two flags, running and cooling down.
 * SetButtonOnOff is the centre: it ends the old glow, places the button and, if a runner was
 * injected, starts an endless sequence that moves the glow texture. sequence_ points to that
 * sequence without owning it and is null when none runs, so each way of ending it has to clear the
 * pointer.
 */
#include "FactoryScene/Machines/FactoryMachineSkillButton.h"

#include "FactoryScene/Camera/PointerTriggerButtonSound.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus {

// The sequence's kill callback captures `this`, so the glow must not outlive the button.
FactoryMachineSkillButton::~FactoryMachineSkillButton() { KillGlow(); }

void FactoryMachineSkillButton::ForEachRef(const Platform::RefVisitor& visit) {
  visit(button, iconMeshRenderer, onEffectMeshRenderer, triggerSFX);
}

// SetIcon and the glow write to the shared material, so without a copy they would change every
// renderer using it. A renderer with no material stays without one.
void FactoryMachineSkillButton::Awake() {
  for (Platform::MeshRenderer* renderer : {iconMeshRenderer, onEffectMeshRenderer})
    if (renderer != nullptr && renderer->SharedMaterial())
      renderer->SetSharedMaterial(std::make_shared<Platform::Material>(*renderer->SharedMaterial()));
}

void FactoryMachineSkillButton::Start() {
  if (triggerSFX != nullptr) return;
  triggerSFX = GameObject().GetComponent<InGame::PointerTriggerButtonSound>();
  // A sound found here starts off; SetActive or SetButtonOnOff turns it on later.
  if (triggerSFX != nullptr) triggerSFX->SetEnabled(false);
}

void FactoryMachineSkillButton::OnDestroy() { KillGlow(); }

void FactoryMachineSkillButton::SetActive(bool isActive) {
  if (button != nullptr) button->SetActive(isActive);
  // Hiding also hides the glow mesh, but showing does not bring it back: SetButtonOnOff decides
  // that.
  if (!isActive && onEffectMeshRenderer != nullptr) onEffectMeshRenderer->GameObject().SetActive(false);
  if (triggerSFX != nullptr) triggerSFX->SetEnabled(isActive);
}

void FactoryMachineSkillButton::SetIcon(std::shared_ptr<Platform::Texture> texture) {
  if (iconMeshRenderer == nullptr || !iconMeshRenderer->SharedMaterial()) return;
  iconMeshRenderer->SharedMaterial()->SetMainTexture(std::move(texture));
}

void FactoryMachineSkillButton::Reset() {
  if (onEffectMeshRenderer != nullptr && onEffectMeshRenderer->SharedMaterial())
    onEffectMeshRenderer->SharedMaterial()->SetMainTextureOffset({0.0f, 0.0f});
}

void FactoryMachineSkillButton::KillGlow() {
  if (sequence_ == nullptr) return;
  // The member is cleared before Kill, so the callback finds nothing left to clear.
  Platform::Sequence* running = sequence_;
  sequence_ = nullptr;
  running->Kill();
}

// Running wins over cooldown. (true, any) gives height 0.03 with glow and no sound, (false, true)
// 0.03 without either, (false, false) 0.26 with sound. It also shows a button that SetActive had
// hidden.
void FactoryMachineSkillButton::SetButtonOnOff(bool isOn, bool cooldown) {
  if (sequence_ != nullptr) {
    KillGlow();
    Reset();
  }
  if (button != nullptr) button->SetActive(true);
  if (onEffectMeshRenderer != nullptr) onEffectMeshRenderer->GameObject().SetActive(isOn);
  if (isOn) {
    if (button != nullptr) button->GetTransform().SetLocalPosition({0.0f, PressedHeight, 0.0f});
    if (runner_ != nullptr && onEffectMeshRenderer != nullptr && onEffectMeshRenderer->SharedMaterial()) {
      const auto material = onEffectMeshRenderer->SharedMaterial();
      Platform::Sequence& glow = runner_->CreateSequence();
      // Two relative steps: from (0, 0) to (1, -0.05), then to (2, 0). The pass ends a whole
      // number of texture widths along and back at its starting height.
      glow.Append(Platform::TweenMaterialOffset(*runner_, material, {1.0f, -0.05f}, 0.5f)
                      .SetRelative()
                      .SetEase(Platform::Ease::Linear));
      glow.Append(Platform::TweenMaterialOffset(*runner_, material, {1.0f, 0.05f}, 0.5f)
                      .SetRelative()
                      .SetEase(Platform::Ease::Linear));
      glow.SetLoops(-1);
      glow.OnKill([this, &glow] {
        // The comparison keeps the end of an older sequence from clearing the pointer to a newer
        // one.
        if (sequence_ == &glow) sequence_ = nullptr;
      });
      sequence_ = &glow;
    }
  } else if (button != nullptr) {
    button->GetTransform().SetLocalPosition({0.0f, cooldown ? PressedHeight : RaisedHeight, 0.0f});
  }
  if (triggerSFX != nullptr) triggerSFX->SetEnabled(!isOn && !cooldown);
}

}  // namespace Velmora::Grillhaus

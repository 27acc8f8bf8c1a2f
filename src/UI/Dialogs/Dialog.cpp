/*
 * Adds a panel scale to the view's own show and hide tween, and ties a pooled dialog to its pool:
 * spawning takes a sorting order from the pool and despawning gives the same one back.
 */
#include "UI/Dialogs/Dialog.h"

#include "Platform/Gui/Button.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::UI {

Platform::Tween& Dialog::PlayTween(bool show, bool immediate) {
  auto& sequence = Runner().CreateSequence();
  // Unscaled time keeps the dialog animating while the game's time scale is zero.
  sequence.SetUnscaledTime(true);
  sequence.Join(View::PlayTween(show, immediate));
  sequence.Join(PlayDialogTween(show));
  return sequence;
}

Platform::Tween& Dialog::PlayDialogTween(bool show) {
  auto* panel = panel_.Get();
  // Without a panel an empty tween is returned, so the caller can join the result unchecked.
  if (panel == nullptr) return EmptyTween();
  // Hiding shrinks x and y to 0 and leaves z at 1.
  const glm::vec3 end = show ? glm::vec3(1.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
  auto& tween = Platform::TweenScale(Runner(), *panel, end, Settings().DefaultPanelScaleDuration);
  tween.SetEase(Platform::Ease::InExpo);
  return tween;
}

void PoolableDialog::OnSpawned(IDialogPool& pool) {
  pool_ = &pool;
  sortingOrder_ = pool.OpenDialog();
  if (auto* canvas = GetCanvas()) canvas->SetSortingOrder(sortingOrder_);
}

void PoolableDialog::OnDespawned() {
  if (pool_ != nullptr) pool_->CloseDialog(sortingOrder_);
  // With the pool forgotten, a later Dismiss or OnDespawned does nothing, and the order is not
  // closed twice.
  pool_ = nullptr;
}

void PoolableDialog::Dismiss() {
  if (pool_ != nullptr) pool_->Despawn(*this);
}

void Extensions::SetText(Platform::Gui::Button& button, const std::string& value) {
  if (auto* text = button.GameObject().GetComponentInChildren<Platform::Gui::Text>()) text->SetText(value);
}

}  // namespace Velmora::UI

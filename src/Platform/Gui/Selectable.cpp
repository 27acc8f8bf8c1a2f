/*
 * Turns pointer events and the interactable flag into one selection state and shows it on the
 * target graphic. The pointer handlers only record whether the pointer is down or inside; the
 * state is then derived afresh from those flags, and a transition runs when it differs from the
 * stored one. Update repeats that check, so a change in a canvas group above is picked up without
 * any event. Changing the transition, its settings or the target graphic replays the current state
 * at once, without a fade.
 */
#include "Platform/Gui/Selectable.h"

#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Image.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
  // The group lookup needs a scene object, so an unattached control answers from its own flag
  // alone.
  return interactable_ && (!IsAttached() || CanvasGroup::Effective(GameObject()).interactable);
}

void Selectable::SetTransition(Transition transition) {
  transition_ = transition;
  DoStateTransition(state_, true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  DoStateTransition(state_, true);
}

void Selectable::SetSpriteState(const SpriteState& state) {
  spriteState_ = state;
  DoStateTransition(state_, true);
}

Graphic* Selectable::TargetGraphic() const { return targetGraphic_.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_.Set(graphic);
  DoStateTransition(state_, true);
}

Image* Selectable::GetImage() const { return dynamic_cast<Image*>(TargetGraphic()); }

// The order of the tests is the priority: Disabled hides a press, and a press hides the hover. A
// control pressed and then left by the pointer stays Pressed until the release. Selected is never
// returned.
SelectionState Selectable::Evaluate() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  // The flags may change while the control is inactive; OnEnable evaluates them again.
  if (!IsAttached() || !IsActiveAndEnabled()) return;
  const SelectionState next = Evaluate();
  // Without this return the call from Update would start the fade again on every pass.
  if (next == state_) return;
  state_ = next;
  DoStateTransition(state_, false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Graphic* graphic = TargetGraphic();
  if (graphic == nullptr) return;
  if (transition_ == Transition::ColorTint) {
    // Indexed by the numeric value of SelectionState, so the order must match the enum: Disabled
    // is 4 and picks the fifth entry.
    const Color colors[] = {colors_.normalColor, colors_.highlightedColor, colors_.pressedColor,
                            colors_.selectedColor, colors_.disabledColor};
    const Color tint = colors[static_cast<int>(state)] * colors_.colorMultiplier;
    graphic->CrossFadeColor(tint, instant ? 0 : colors_.fadeDuration, true, true);
  } else if (transition_ == Transition::SpriteSwap) {
    if (auto* image = dynamic_cast<Image*>(graphic)) {
      // Same indexing as the colours. Normal has no sprite of its own and passes a null override.
      const std::shared_ptr<const Sprite>* sprites[] = {
          nullptr, &spriteState_.highlightedSprite, &spriteState_.pressedSprite, &spriteState_.selectedSprite,
          &spriteState_.disabledSprite};
      const auto* chosen = sprites[static_cast<int>(state)];
      image->SetOverrideSprite(chosen != nullptr ? *chosen : nullptr);
    }
  }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  pointerDown_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnEnable() {
  // Stored and shown without comparing, so the graphic is brought into line even when the state is
  // unchanged.
  state_ = Evaluate();
  DoStateTransition(state_, true);
}

void Selectable::OnDisable() {
  // Clearing both flags keeps a control that was disabled in mid-press from coming back Pressed.
  pointerDown_ = pointerInside_ = false;
  state_ = SelectionState::Normal;
  DoStateTransition(state_, true);
}

void Selectable::Update() { EvaluateAndTransitionToSelectionState(); }

void Selectable::ForEachRef(const RefVisitor& visit) { visit(targetGraphic_); }

}  // namespace Velmora::Platform::Gui

/*
 * Keeps graphics in step with buttons and toggles. The two toggle add-ons subscribe in Start and
 * hold the subscription until they are destroyed, while ButtonDisableColorSync polls its reference
 * on each update. Unset graphics and images are skipped, so a part can be wired alone.
 */
#include "UI/Behaviours/ToggleBehaviours.h"

#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Image.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::UI {

namespace {
using Platform::Gui::Color;
using Platform::Gui::SelectionState;

Color StateColor(const Platform::Gui::ColorBlock& block, SelectionState state) {
  switch (state) {
    case SelectionState::Normal:
      return block.normalColor;
    case SelectionState::Highlighted:
      return block.highlightedColor;
    case SelectionState::Pressed:
      return block.pressedColor;
    case SelectionState::Selected:
      return block.selectedColor;
    case SelectionState::Disabled:
      return block.disabledColor;
  }
  // Reached only when the state is none of the listed enumerators; white is the neutral tint.
  return Color::White();
}
}  // namespace

// The base transition is not called, so this replaces the button's own tinting: only graphics in
// the list change. An instant transition uses a fade of 0 seconds.
void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
  const Color color = StateColor(Colors(), state);
  for (auto* graphic : graphics)
    if (graphic != nullptr)
      graphic->CrossFadeColor(color, instant ? 0.0f : Colors().fadeDuration, true, true);
}

void MultiImageButton::ForEachRef(const Platform::RefVisitor& visit) {
  Button::ForEachRef(visit);
  visit(graphics);
}

ToggleExtension::ToggleExtension() {
  // The on and off colours both start white, so the sprite alone shows the state until they are
  // changed. ChangeState reads only normalColor and disabledColor.
  colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.disabledColor = Color::White();
  colors.selectedColor = Color::Clear();
  colors.colorMultiplier = 1;
  colors.fadeDuration = 0;
}

void ToggleExtension::Start() {
  auto* toggle = GetComponent<Platform::Gui::Toggle>();
  if (toggle == nullptr) return;
  ChangeState(toggle->IsOn());
  subscriptions_.Add(toggle->OnValueChangedAsObservable().Subscribe([this](bool on) { ChangeState(on); }));
}

void ToggleExtension::ChangeState(bool on) {
  // The override lies over the image's own sprite, so passing null brings that sprite back without
  // having to store it.
  if (auto* image = image_.Get()) image->SetOverrideSprite(on ? nullptr : spriteState.disabledSprite);
  if (auto* graphic = graphic_.Get())
    graphic->CrossFadeColor(on ? colors.normalColor : colors.disabledColor, 0.0f, true, true);
}

void ToggleExtension::ForEachRef(const Platform::RefVisitor& visit) { visit(image_, graphic_); }

void ToggleEventExtension::Start() {
  if (auto* toggle = toggle_.Get())
    subscriptions_.Add(
        toggle->OnValueChangedAsObservable().Subscribe([this](bool on) { onValueChanged.Invoke(!on); }));
}

void ButtonDisableColorSync::Update() {
  auto* reference = reference_.Get();
  auto* graphic = myGraphic_.Get();
  if (reference == nullptr || graphic == nullptr) return;
  // The colour is written without a fade on each update, so a colour set on this graphic elsewhere
  // lasts only until the next one.
  graphic->SetColor(reference->Interactable() ? reference->Colors().normalColor
                                              : reference->Colors().disabledColor);
}

void ButtonDisableColorSync::ForEachRef(const Platform::RefVisitor& visit) { visit(reference_, myGraphic_); }

}  // namespace Velmora::UI

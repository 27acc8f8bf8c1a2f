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
  return Color::White();
}
}  // namespace

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
  const Color color = StateColor(Colors(), state);
  for (auto* graphic : graphics)
    if (graphic != nullptr)
      graphic->CrossFadeColor(color, instant ? 0.0f : Colors().fadeDuration, true, true);
}

void MultiImageButton::OnCloned(const Platform::CloneMap& map) {
  Button::OnCloned(map);
  for (auto*& graphic : graphics) graphic = map.Map(graphic);
}

ToggleExtension::ToggleExtension() {
  colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.disabledColor = Color::White();
  colors.selectedColor = Color::Clear();
  colors.colorMultiplier = 1;
  colors.fadeDuration = 0;
}

ToggleExtension::ToggleExtension(const ToggleExtension& other)
    : Platform::Gui::UIBehaviour(other),
      spriteState(other.spriteState),
      colors(other.colors),
      image_(other.image_),
      graphic_(other.graphic_) {}

void ToggleExtension::Start() {
  auto* toggle = GetComponent<Platform::Gui::Toggle>();
  if (toggle == nullptr) return;
  ChangeState(toggle->IsOn());
  subscriptions_.Add(toggle->OnValueChangedAsObservable().Subscribe([this](bool on) { ChangeState(on); }));
}

void ToggleExtension::ChangeState(bool on) {
  if (auto* image = image_.Get()) image->SetOverrideSprite(on ? nullptr : spriteState.disabledSprite);
  if (auto* graphic = graphic_.Get())
    graphic->CrossFadeColor(on ? colors.normalColor : colors.disabledColor, 0.0f, true, true);
}

void ToggleExtension::OnCloned(const Platform::CloneMap& map) {
  image_.Remap(map);
  graphic_.Remap(map);
}

void ToggleEventExtension::Start() {
  if (auto* toggle = toggle_.Get())
    subscriptions_.Add(
        toggle->OnValueChangedAsObservable().Subscribe([this](bool on) { onValueChanged.Invoke(!on); }));
}

void ButtonDisableColorSync::Update() {
  auto* reference = reference_.Get();
  auto* graphic = myGraphic_.Get();
  if (reference == nullptr || graphic == nullptr) return;
  graphic->SetColor(reference->Interactable() ? reference->Colors().normalColor
                                              : reference->Colors().disabledColor);
}

void ButtonDisableColorSync::OnCloned(const Platform::CloneMap& map) {
  reference_.Remap(map);
  myGraphic_.Remap(map);
}

}  // namespace Velmora::UI

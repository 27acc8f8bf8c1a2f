#include "UI/Kit/KitButton.h"

#include <vector>

#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Kit/KitIcon.h"

namespace Velmora::UI::Kit {

using Platform::Gui::SelectionState;

void KitButton::SetParts(Platform::Gui::Image* lip, Platform::Gui::Image* face) {
  lip_.Set(lip);
  face_.Set(face);
  Apply();
}

void KitButton::SetTone(Tone tone) {
  tone_ = tone;
  Apply();
}

void KitButton::SetMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  Apply();
}

Tone KitButton::ShownTone() const {
  return muted_ || shown_ == SelectionState::Disabled ? Tone::Muted : tone_;
}

void KitButton::DoStateTransition(SelectionState state, bool /*instant*/) {
  shown_ = state;
  Apply();
}

void KitButton::ForEachRef(const Platform::RefVisitor& visit) {
  Button::ForEachRef(visit);
  visit(lip_, face_);
}

void KitButton::Apply() {
  auto* face = face_.Get();
  if (face == nullptr) return;
  const bool disabled = shown_ == SelectionState::Disabled;
  const bool pressed = shown_ == SelectionState::Pressed;
  const ToneColors colors = ColorsOf(ShownTone());
  face->SetColor(colors.face);
  if (auto* lip = lip_.Get()) lip->SetColor(disabled ? Theme::Clear : colors.lip);
  if (auto* rect = face->GetRectTransform()) {
    // Pressed, the face sinks towards its lip; the lip still shows below it.
    const float drop = pressed ? Theme::PressedDrop : 0.0f;
    rect->SetOffsetMin({0.0f, Theme::Lip - drop});
    rect->SetOffsetMax({0.0f, -drop});
  }
  if (auto* own = GetRectTransform()) {
    const float scale = pressed ? Theme::PressedScale : 1.0f;
    own->SetLocalScale({scale, scale, 1.0f});
  }
  std::vector<Platform::Gui::Text*> texts;
  face->GameObject().GetComponentsInChildren(texts, true);
  for (auto* text : texts) text->SetColor(colors.ink);
  std::vector<KitIcon*> icons;
  face->GameObject().GetComponentsInChildren(icons, true);
  for (auto* icon : icons)
    if (!icon->HasPicture())
      if (auto* image = icon->GameObject().GetComponent<Platform::Gui::Image>()) image->SetColor(colors.ink);
}

void ButtonMuteSwitcher::Switch(int idx) {
  SetCurrentIndex(idx);
  if (auto* button = button_.Get()) button->SetMuted(idx == 0);
}

}  // namespace Velmora::UI::Kit

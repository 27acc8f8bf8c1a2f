/*
 * Draws a button as a lip with a face on it and redraws the whole of it from a few stored values:
 * kind, tone, muted flag, last selection state and icon provider. Each setter stores its value and
 * calls Apply, which derives the look afresh, so the setters can come in any order. Until both lip
 * and face are set Apply leaves everything untouched, and SetParts then catches up on what was
 * stored before. A skin found by name replaces the kit's own shapes; the small Shows and Shown
 * helpers decide which name and colours fit the state.
 */
#include "UI/Kit/KitButton.h"

#include <vector>

#include "Platform/DI/DiContainer.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Shapes.h"

namespace Velmora::UI::Kit {

using Platform::Gui::SelectionState;

namespace {

const char* ColourName(Tone tone) {
  switch (tone) {
    case Tone::Primary:
      return "red";
    case Tone::Positive:
      return "green";
    case Tone::Accent:
      return "mustard";
    case Tone::SuperCash:
      return "grape";
    case Tone::Neutral:
    case Tone::Muted:
      return "light";
  }
  return "light";
}

// The kit's own shape of a kind.
std::shared_ptr<const Platform::Sprite> ShapeOf(ButtonKind kind) {
  // Kinds other than Box share the pill radius.
  return kind == ButtonKind::Box ? Shapes::Rounded(Theme::ButtonRadius) : Shapes::Rounded(Theme::PillRadius);
}

}  // namespace

void KitButton::SetParts(Platform::Gui::Image* lip, Platform::Gui::Image* face) {
  lip_.Set(lip);
  face_.Set(face);
  Apply();
}

void KitButton::SetKind(ButtonKind kind) {
  kind_ = kind;
  Apply();
}

void KitButton::SetTone(Tone tone) {
  tone_ = tone;
  Apply();
}

// Changes the look alone: whether the button takes presses is not touched here. An unchanged value
// skips the redraw.
void KitButton::SetMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  Apply();
}

// The tab a strip has chosen takes no press: it shows as selected rather than disabled.
bool KitButton::ShowsSelected() const {
  return kind_ == ButtonKind::Tab && shown_ == SelectionState::Disabled;
}

// A disabled tab is not flat by itself, but a muted one is, even while it shows as selected.
bool KitButton::ShowsFlat() const {
  return muted_ || (shown_ == SelectionState::Disabled && !ShowsSelected());
}

// Selection is tested first, so a muted tab that is also disabled still gets the accent colours.
Tone KitButton::ShownTone() const {
  if (ShowsSelected()) return Tone::Accent;
  return ShowsFlat() ? Tone::Muted : tone_;
}

// Flat outranks pressed. Box and Round use the button's own tone, not the shown one, since the
// state suffix already tells the muted look: a muted Primary box gives "button_red_disabled", a
// pressed one "button_red_pressed". Close ignores the tone, and a tab has just two pictures.
std::string KitButton::SkinName() const {
  const bool flat = ShowsFlat();
  const char* state = flat ? "disabled" : shown_ == SelectionState::Pressed ? "pressed" : "normal";
  switch (kind_) {
    case ButtonKind::Box:
      return std::string("button_") + ColourName(tone_) + "_" + state;
    case ButtonKind::Round:
      return std::string("round_") + ColourName(tone_) + "_" + state;
    case ButtonKind::Close:
      return std::string("close_") + state;
    case ButtonKind::Tab:
      return ShownTone() == Tone::Accent ? "tab_selected" : "tab_normal";
  }
  return {};
}

void KitButton::InjectFrom(Platform::DiContainer& container) { Inject(container.TryResolve<IconProvider>()); }

// With null icons Apply falls back to the kit's shapes.
void KitButton::Inject(std::shared_ptr<const IconProvider> icons) {
  icons_ = std::move(icons);
  Apply();
}

// The look snaps to the new state whether or not an instant change is asked for.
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
  auto* lip = lip_.Get();
  if (face == nullptr || lip == nullptr) return;
  const bool flat = ShowsFlat();
  const bool pressed = !flat && shown_ == SelectionState::Pressed;
  const ToneColors colors = ColorsOf(ShownTone());
  const auto art = icons_ ? FindSkin(*icons_, SkinName()) : nullptr;
  if (art) {
    // The art draws face and lip in one picture; the face object only carries what is on it.
    const bool sliced = art->Border() != glm::vec4(0.0f);
    lip->SetType(sliced ? Platform::Gui::Image::Type::Sliced : Platform::Gui::Image::Type::Simple);
    lip->SetSprite(art);
    lip->SetColor(Theme::IconTint);
    face->SetColor(Theme::Clear);
    // Tabs are pills with no lip: round ends at any height.
    if (auto* own = GetRectTransform();
        kind_ == ButtonKind::Tab && own != nullptr && own->SizeDelta().y > 0.0f)
      lip->SetPixelsPerUnitMultiplier(art->Rect().height / own->SizeDelta().y);
  } else {
    // Type and sprite are set again here because an earlier call may have left art on the lip.
    lip->SetType(Platform::Gui::Image::Type::Sliced);
    lip->SetSprite(ShapeOf(kind_));
    face->SetSprite(ShapeOf(kind_));
    lip->SetColor(flat ? Theme::Clear : colors.lip);
    face->SetColor(colors.face);
  }
  if (auto* rect = face->GetRectTransform()) {
    // Normal, the face stands on its lip; pressed, it sinks and the lip shows less; flat, it lies
    // at the bottom with no lip.
    const bool lipless = art && kind_ == ButtonKind::Tab;
    // Outside the lipless case the two insets add up to Theme::Lip, so the face moves without
    // changing height. With a lip of 8 and a drop of 5, say, bottom and top are 8 and 0 when
    // normal, 3 and 5 when pressed, 0 and 8 when flat.
    const float bottom = lipless || flat ? 0.0f : pressed ? Theme::Lip - Theme::PressedDrop : Theme::Lip;
    const float top = lipless ? 0.0f : flat ? Theme::Lip : pressed ? Theme::PressedDrop : 0.0f;
    rect->SetOffsetMin({0.0f, bottom});
    rect->SetOffsetMax({0.0f, -top});
  }
  if (auto* own = GetRectTransform()) {
    // The scale is overwritten, not multiplied: one set on this object elsewhere lasts until the
    // next Apply.
    const float scale = pressed ? Theme::PressedScale : 1.0f;
    own->SetLocalScale({scale, scale, 1.0f});
  }
  // Children are looked up on each call, so a text or icon added later gets its colour at the next
  // Apply, and a colour set by hand is lost then.
  std::vector<Platform::Gui::Text*> texts;
  face->GameObject().GetComponentsInChildren(texts, true);
  for (auto* text : texts) text->SetColor(colors.ink);
  std::vector<KitIcon*> icons;
  face->GameObject().GetComponentsInChildren(icons, true);
  for (auto* icon : icons) {
    auto* image = icon->GameObject().GetComponent<Platform::Gui::Image>();
    if (image == nullptr) continue;
    // The close art carries its cross; a glyph takes the ink, a picture its own colours.
    if (art && kind_ == ButtonKind::Close)
      image->SetColor(Theme::Clear);
    else
      image->SetColor(icon->HasPicture() ? Theme::IconTint : colors.ink);
  }
}

// Index 0 mutes the button and any other index restores its tone. The index is recorded even when
// no button is attached.
void ButtonMuteSwitcher::Switch(int idx) {
  SetCurrentIndex(idx);
  if (auto* button = button_.Get()) button->SetMuted(idx == 0);
}

}  // namespace Velmora::UI::Kit

/*
 * Builds UI object trees in code: helpers create child objects, place them, attach images, texts
 * and layout settings, and return references to the parts a caller goes on to change. The small
 * helpers hold the shared choices of sprite, colour and size, and pages, popups, list rows and
 * price buttons are composed from them. A size is written both to the rect and to a LayoutElement,
 * so a part works pinned by hand or under a layout group. Some parts are found again by child
 * name, such as Header, Body, Content and Label, so renaming one breaks the functions that look it
 * up.
 */
#include "UI/Kit/Kit.h"

#include <algorithm>
#include <memory>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasScaler.h"
#include "Platform/Gui/Fitters.h"
#include "Platform/Gui/LayoutElement.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Scene/CloneMap.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Shapes.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::UI::Kit {

using Platform::Gui::LayoutElement;
using Platform::Gui::TextAnchor;

namespace {

// Reuses a rect that is already there, so the placing functions can be called repeatedly on one
// object and the last call wins.
RectTransform& RectOf(SceneObject& object) {
  auto* rect = RectTransform::Of(object);
  return rect != nullptr ? *rect : object.AddComponent<RectTransform>();
}

// Get or add, so SetSize followed by Stretches edits one LayoutElement instead of attaching a
// second with competing values.
LayoutElement& LayoutOf(SceneObject& object) {
  auto* element = object.GetComponent<LayoutElement>();
  return element != nullptr ? *element : object.AddComponent<LayoutElement>();
}

// The anchor as a fraction of the parent, with y counted upwards from the bottom: TopRight is (1,
// 1) and Bottom is (0.5, 0). Callers use the same pair for anchors and pivot.
Vector2 Fraction(Anchor anchor) {
  switch (anchor) {
    case Anchor::TopLeft:
      return {0.0f, 1.0f};
    case Anchor::Top:
      return {0.5f, 1.0f};
    case Anchor::TopRight:
      return {1.0f, 1.0f};
    case Anchor::Left:
      return {0.0f, 0.5f};
    case Anchor::Center:
      return {0.5f, 0.5f};
    case Anchor::Right:
      return {1.0f, 0.5f};
    case Anchor::BottomLeft:
      return {0.0f, 0.0f};
    case Anchor::Bottom:
      return {0.5f, 0.0f};
    case Anchor::BottomRight:
      return {1.0f, 0.0f};
  }
  // A value not listed above is treated as the center.
  return {0.5f, 0.5f};
}

// Inward from an edge, along an axis with the anchor at `fraction` of it.
float Inward(float fraction, float inset) { return fraction > 0.75f ? -inset : inset; }

std::shared_ptr<const Platform::Sprite> SpriteOf(Shape shape) {
  switch (shape) {
    case Shape::Card:
      return Shapes::Rounded(Theme::PanelRadius);
    case Shape::Rounded:
      return Shapes::Rounded(Theme::ButtonRadius);
    case Shape::Pill:
      return Shapes::Rounded(Theme::PillRadius);
    case Shape::Band:
      return Shapes::Rounded(Theme::PanelRadius, Shapes::Corners::Bottom);
  }
  return Shapes::Rounded(Theme::ButtonRadius);
}

// Sliced drawing keeps the rounded corners at their own size while the middle stretches, so one
// sprite serves boxes of many sizes. It adds an Image without looking for an existing one, so call
// it once per object.
Image& SlicedImage(SceneObject& object, std::shared_ptr<const Platform::Sprite> sprite, Color color) {
  auto& image = object.AddComponent<Image>();
  image.SetSprite(std::move(sprite));
  image.SetType(Image::Type::Sliced);
  image.SetColor(color);
  return image;
}

struct SurfaceLook {
  const char* skin;
  Color color;
};

SurfaceLook LookOf(Surface surface) {
  switch (surface) {
    case Surface::Card:
      return {"panel", Theme::Panel};
    case Surface::Row:
      return {"row", Theme::Row};
    case Surface::IconBox:
      return {"icon_box", Theme::IconBox};
    case Surface::PillDark:
      return {"pill_dark", Theme::Badge};
    case Surface::PillLight:
      return {"pill_light", Theme::Panel};
    case Surface::PillGrape:
      return {"pill_grape", Theme::SuperCash};
    case Surface::Badge:
      return {"badge", Theme::Badge};
    case Surface::Track:
      return {"bar_track", Theme::Track};
    case Surface::Dim:
      return {"", Theme::Dim};
  }
  return {"", Theme::Panel};
}

// Decides whether SurfaceImage passes the height on to the skin. Badge and Track count as pills
// too. A new pill surface has to be listed here as well as in LookOf, or its skin gets a height of
// 0.
bool IsPill(Surface surface) {
  return surface == Surface::PillDark || surface == Surface::PillLight || surface == Surface::PillGrape ||
         surface == Surface::Badge || surface == Surface::Track;
}

// A surface's image: its own shape in its colour, and its art once found.
Image& SurfaceImage(SceneObject& object, Surface surface, float height) {
  const SurfaceLook look = LookOf(surface);
  Image* image = nullptr;
  // The bordered sprite is made with the panel and border colours already in it, so the image
  // takes the icon tint; look.color here would apply the panel colour a second time.
  if (surface == Surface::Card) {
    image = &SlicedImage(
        object, Shapes::Bordered(Theme::PanelRadius, Theme::BorderWidth, Theme::Panel, Theme::PanelBorder),
        Theme::IconTint);
  } else if (surface == Surface::Row || surface == Surface::IconBox) {
    image = &SlicedImage(object, Shapes::Rounded(Theme::ButtonRadius), look.color);
  } else if (surface == Surface::Dim) {
    image = &object.AddComponent<Image>();
    image->SetColor(look.color);
  } else {
    image = &SlicedImage(object, Shapes::Rounded(Theme::PillRadius), look.color);
  }
  // A look without a skin name gets no KitSkin and keeps the drawn shape. Surfaces other than
  // pills pass a height of 0.
  if (*look.skin != '\0') object.AddComponent<KitSkin>().SetSkin(look.skin, IsPill(surface) ? height : 0.0f);
  return *image;
}

// The common start of labels, value texts and prices. The text fills its parent until a layout
// group or a later Fill or Pin places it, and it shrinks to fit rather than being cut.
Text& MakeText(SceneObject& parent, const std::string& name, TextStyle style, Ink ink) {
  auto object = parent.CreateChild(name);
  Fill(*object);
  auto& text = object->AddComponent<Text>();
  const int size = FontSize(style);
  text.SetFontSize(size);
  text.SetFontStyle(IsBold(style) ? Text::FontStyle::Bold : Text::FontStyle::Normal);
  text.SetColor(ColorOf(ink));
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetResizeTextForBestFit(true);
  // A style smaller than the minimum keeps its own size as the lower limit, so the minimum never
  // exceeds the maximum: with a style of 18 and a minimum of 20, both limits become 18.
  text.SetResizeTextMinSize(std::min(size, Theme::MinimumSize));
  text.SetResizeTextMaxSize(size);
  // Texts lie over buttons and cards; as raycast targets they would take the taps meant for those.
  text.SetRaycastTarget(false);
  auto& layout = object->AddComponent<LayoutElement>();
  layout.SetPreferredHeight(LineSlot(style));
  // The minimum equals the preferred height, so a crowded column cannot squeeze the line.
  layout.SetMinHeight(LineSlot(style));
  layout.SetFlexibleWidth(1.0f);
  return text;
}

// The new object fills its parent until something else places it. The local shared pointer ends
// with this call, so the returned reference relies on the parent keeping its child.
SceneObject& MakeGroup(SceneObject& parent, const std::string& name) {
  auto object = parent.CreateChild(name);
  Fill(*object);
  return *object;
}

// The group sets its children's sizes from what they ask for, but does not force them to expand:
// spare space goes to children with a flexible size, and the others keep their preferred size.
template <class TGroup>
TGroup& Stack(SceneObject& object, float gap, TextAnchor alignment) {
  auto& group = object.AddComponent<TGroup>();
  group.SetSpacing(gap);
  group.SetChildAlignment(alignment);
  group.SetChildControlWidth(true);
  group.SetChildControlHeight(true);
  group.SetChildForceExpandWidth(false);
  group.SetChildForceExpandHeight(false);
  return group;
}

// Height alone decides, and a height equal to the medium button's already gets the Price style.
TextStyle ButtonTextStyle(Vector2 size) {
  return size.y >= Theme::MediumButton.y ? TextStyle::Price : TextStyle::Small;
}

// A card's shadow and its cream body under its other children.
void DressCard(SceneObject& card) {
  const float spread = Shapes::ShadowSpread(Theme::ShadowBlur);
  auto shadow = card.CreateChild("Shadow");
  // Negative insets push the shadow beyond the card on all sides, and the drop moves it down
  // without changing its height: with a spread of 20 and a drop of 6 it reaches 26 below the card
  // and 14 above.
  Fill(*shadow, {.left = -spread,
                 .bottom = -spread - Theme::ShadowDrop,
                 .right = -spread,
                 .top = -spread + Theme::ShadowDrop});
  SlicedImage(*shadow, Shapes::Shadow(Theme::PanelRadius, Theme::ShadowBlur), Theme::Shadow)
      .SetRaycastTarget(false);
  shadow->AddComponent<KitSkin>().SetSkin("panel_shadow");
  // Created after the shadow so that it draws over it; the header and content follow and draw over
  // both. AddPopupFrame looks this child up by name.
  auto body = card.CreateChild("Body");
  Fill(*body);
  SurfaceImage(*body, Surface::Card, 0.0f);
}

// The crust band along a card's top with the title in it; room on its right for `rightRoom`.
Text& AddHeaderBand(SceneObject& card, const std::optional<Label>& title, float rightRoom) {
  auto band = card.CreateChild("Header");
  auto& rect = RectOf(*band);
  rect.SetAnchorMin({0.0f, 1.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetPivot({0.5f, 1.0f});
  // The band stays within the card's border on three sides and is exactly PageHeaderHeight tall:
  // with a header of 100 and a border of 4 it runs from 104 to 4 below the card's top.
  rect.SetOffsetMin({Theme::BorderWidth, -Theme::PageHeaderHeight - Theme::BorderWidth});
  rect.SetOffsetMax({-Theme::BorderWidth, -Theme::BorderWidth});
  SlicedImage(*band, Shapes::Rounded(Theme::PanelRadius, Shapes::Corners::Top), Theme::PanelHeader)
      .SetRaycastTarget(false);
  band->AddComponent<KitSkin>().SetSkin("panel_header");
  // Without a title the text has no localization component, so a caller can write into it
  // directly.
  Text& text = title ? AddLabel(*band, "Title", *title, TextStyle::Title, Ink::Light)
                     : AddValueText(*band, "Title", TextStyle::Title, Ink::Light);
  // The room is kept free on both sides although a close button needs it only on the right; this
  // keeps the title centered on the card.
  Fill(text.GameObject(), {.left = rightRoom, .right = rightRoom});
  return text;
}

SceneObject& AddCardContent(SceneObject& card) {
  auto& content = AddColumn(card, "Content");
  // Header height plus border is the band's lower edge, and GapLarge is the space under it.
  // Changing the band's height in AddHeaderBand means changing this inset too.
  Fill(content, {.left = Theme::PageMargin,
                 .bottom = Theme::PageMargin,
                 .right = Theme::PageMargin,
                 .top = Theme::PageHeaderHeight + Theme::BorderWidth + Theme::GapLarge});
  return content;
}

// Alpha 0 alone would leave the object catching taps, so interaction and raycasts are switched off
// as well. Whoever shows it has to restore all three.
Platform::Gui::CanvasGroup& HiddenGroupOf(SceneObject& object) {
  auto& group = object.AddComponent<Platform::Gui::CanvasGroup>();
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  return group;
}

}  // namespace

// --- Canvas and placement ---

void MakeScreenCanvas(SceneObject& root, int sortingOrder) {
  Fill(root);
  root.AddComponent<Platform::Gui::Canvas>().SetSortingOrder(sortingOrder);
  auto& scaler = root.AddComponent<Platform::Gui::CanvasScaler>();
  scaler.SetUiScaleMode(Platform::Gui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(Theme::ReferenceResolution);
  // Expand keeps the whole reference resolution on the screen: with another aspect ratio the
  // canvas grows along one axis instead of cutting anything off.
  scaler.SetMatchMode(Platform::Gui::CanvasScaler::ScreenMatchMode::Expand);
}

// Keeps the size the object already has. A preferred size of zero or more wins over the rect's,
// separately for each axis; a negative one means unset. Parts sized by SetSize, such as icons, can
// therefore be pinned without repeating their size.
RectTransform& Pin(SceneObject& object, Anchor anchor, Offset inset) {
  Vector2 size = RectOf(object).SizeDelta();
  if (const auto* layout = object.GetComponent<LayoutElement>()) {
    if (layout->PreferredWidth() >= 0.0f) size.x = layout->PreferredWidth();
    if (layout->PreferredHeight() >= 0.0f) size.y = layout->PreferredHeight();
  }
  return Pin(object, anchor, size, inset);
}

// Anchor and pivot share one point, so the object's own corner or edge meets the parent's. Insets
// count inward from an edge: (10, 20) becomes (-10, -20) at TopRight and stays (10, 20) at
// BottomLeft. On a centered axis a positive inset moves right or up.
RectTransform& Pin(SceneObject& object, Anchor anchor, Vector2 size, Offset inset) {
  auto& rect = RectOf(object);
  const Vector2 at = Fraction(anchor);
  rect.SetAnchorMin(at);
  rect.SetAnchorMax(at);
  rect.SetPivot(at);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({Inward(at.x, inset.x), Inward(at.y, inset.y)});
  return rect;
}

// Mirrors the pivot so that the object extends outward from the side it is anchored to: Right, (1,
// 0.5), gives a pivot of (0, 0.5). Call it after Pin, which sets the pivot itself.
void Hang(SceneObject& object, Anchor side) {
  const Vector2 at = Fraction(side);
  RectOf(object).SetPivot({1.0f - at.x, 1.0f - at.y});
}

RectTransform& Fill(SceneObject& object, float inset) { return Fill(object, {inset, inset, inset, inset}); }

// Insets are distances inward from each edge. The upper offsets are measured rightwards and
// upwards, hence the minus signs on right and top. Negative insets make the object larger than its
// parent.
RectTransform& Fill(SceneObject& object, const Insets& insets) {
  auto& rect = RectOf(object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetOffsetMin({insets.left, insets.bottom});
  rect.SetOffsetMax({-insets.right, -insets.top});
  return rect;
}

// Unlike Pin, this leaves the anchors and the size settings alone.
void PivotAt(SceneObject& object, Anchor anchor) { RectOf(object).SetPivot(Fraction(anchor)); }

// Stretches the object along one edge with a fixed thickness. For Top the anchors run from (0, 1)
// to (1, 1) and the size delta is (0, thickness), where 0 means as wide as the parent; the inset
// then moves it down from the edge.
RectTransform& Dock(SceneObject& object, Anchor edge, float thickness, float inset) {
  auto& rect = RectOf(object);
  const Vector2 at = Fraction(edge);
  // Whatever is not Top or Bottom is laid out as a vertical strip, so pass one of the four edges.
  const bool across = edge == Anchor::Top || edge == Anchor::Bottom;
  rect.SetAnchorMin(across ? Vector2{0.0f, at.y} : Vector2{at.x, 0.0f});
  rect.SetAnchorMax(across ? Vector2{1.0f, at.y} : Vector2{at.x, 1.0f});
  rect.SetPivot(at);
  rect.SetSizeDelta(across ? Vector2{0.0f, thickness} : Vector2{thickness, 0.0f});
  rect.SetAnchoredPosition(across ? Vector2{0.0f, Inward(at.y, inset)} : Vector2{Inward(at.x, inset), 0.0f});
  return rect;
}

Platform::Gui::CanvasGroup& AddHiddenGroup(SceneObject& object) { return HiddenGroupOf(object); }

// Sets the size twice: on the rect for free placement, and on the LayoutElement for a parent group
// that controls its children.
void SetSize(SceneObject& object, Vector2 size) {
  auto& rect = RectOf(object);
  // Between spread anchors the size delta is added to the parent's span: 100 in a parent 300 wide
  // would give 400. Only then are the anchors brought together, so an object already pinned to a
  // corner stays there.
  if (rect.AnchorMin() != rect.AnchorMax()) {
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
  }
  rect.SetSizeDelta(size);
  auto& layout = LayoutOf(object);
  layout.SetPreferredWidth(size.x);
  layout.SetPreferredHeight(size.y);
  layout.SetMinWidth(size.x);
  layout.SetMinHeight(size.y);
  // Its own size only, whatever its children could take.
  layout.SetFlexibleWidth(0.0f);
  layout.SetFlexibleHeight(0.0f);
}

// Changes only the flexible sizes; minimum and preferred sizes from SetSize remain. Call it after
// SetSize, which sets the flexible sizes back to 0.
void Stretches(SceneObject& object) {
  auto& layout = LayoutOf(object);
  layout.SetFlexibleWidth(1.0f);
  layout.SetFlexibleHeight(1.0f);
}

SceneObject& AddGroup(SceneObject& parent, const std::string& name, Vector2 size) {
  auto& group = MakeGroup(parent, name);
  SetSize(group, size);
  return group;
}

SceneObject& AddColumn(SceneObject& parent, const std::string& name, float gap, TextAnchor align) {
  auto& column = MakeGroup(parent, name);
  Stack<Platform::Gui::VerticalLayoutGroup>(column, gap, align);
  return column;
}

SceneObject& AddRow(SceneObject& parent, const std::string& name, float gap, TextAnchor align) {
  auto& row = MakeGroup(parent, name);
  Stack<Platform::Gui::HorizontalLayoutGroup>(row, gap, align);
  return row;
}

// The gap is square, so the same call spaces a row or a column.
SceneObject& AddSpace(SceneObject& parent, float size) {
  auto& space = MakeGroup(parent, "Space");
  SetSize(space, {size, size});
  return space;
}

// Switching off the parent hides every template beneath it, without each having to be inactive
// itself.
SceneObject& AddTemplates(SceneObject& root) {
  auto& templates = MakeGroup(root, "Templates");
  templates.SetActive(false);
  return templates;
}

SceneObject& AddPageSheet(SceneObject& root) {
  // The empty size only satisfies AddShape, since Fill replaces it on the rect. The backdrop is
  // created first and so lies under the card.
  Fill(AddShape(root, "Backdrop", Shape::Rounded, Theme::SkyTop, {}).GameObject());
  auto& sheet = AddShape(root, "Card", Shape::Card, Theme::Panel, {}).GameObject();
  // The insets run left, bottom, right, top, which leaves the sheet between the bottom and top
  // chrome.
  Fill(sheet, Insets{Theme::PageMargin, Theme::BottomChrome, Theme::PageMargin, Theme::TopChrome});
  return sheet;
}

// --- Surfaces, texts and icons ---

Image& AddShape(SceneObject& parent, const std::string& name, Shape shape, Color color, Vector2 size) {
  auto object = parent.CreateChild(name);
  SetSize(*object, size);
  return SlicedImage(*object, SpriteOf(shape), color);
}

Image& AddSurface(SceneObject& parent, const std::string& name, Surface surface, Vector2 size) {
  auto object = parent.CreateChild(name);
  SetSize(*object, size);
  return SurfaceImage(*object, surface, size.y);
}

// Dresses an object that exists already, instead of creating a child. The height is handed in
// because the object's own may not be settled yet; it matters only for pill surfaces.
Image& AddBackdrop(SceneObject& object, Surface surface, float height) {
  return SurfaceImage(object, surface, height);
}

// The colour a surface appears in. For a card that is the colour inside its sprite, not the tint
// set on its image.
Color ColorOf(Surface surface) { return surface == Surface::Card ? Theme::Panel : LookOf(surface).color; }

Text& AddLabel(SceneObject& parent, const std::string& name, const Label& label, TextStyle style, Ink ink) {
  auto& text = MakeText(parent, name, style, ink);
  // The raw key is the first text, so the label is not blank before a translation is applied.
  text.SetText(label.key);
  text.GameObject().AddComponent<Localization::LocalizedText>().SetKey(label.key, label.table);
  return text;
}

// Returns the localizing component rather than the text, because the caller still has to give it
// parameters.
Localization::LocalizedTextWithParameters& AddFormattedLabel(SceneObject& parent, const std::string& name,
                                                             const Label& label, TextStyle style, Ink ink) {
  auto& text = MakeText(parent, name, style, ink);
  text.SetText(label.key);
  auto& localized = text.GameObject().AddComponent<Localization::LocalizedTextWithParameters>();
  localized.SetKey(label.key, label.table);
  return localized;
}

Text& AddValueText(SceneObject& parent, const std::string& name, TextStyle style, Ink ink) {
  return MakeText(parent, name, style, ink);
}

// Reserves the height for the full font size, not for a size that best fit has shrunk. Two lines
// at size 30 with a line height of 1.2 would reserve 72; fractions round up so that the last line
// is not cut.
void SetLines(Text& text, int lines) {
  const float height = static_cast<float>(lines) * static_cast<float>(text.FontSize()) * Theme::LineHeight;
  auto& layout = LayoutOf(text.GameObject());
  layout.SetPreferredHeight(std::ceil(height));
  layout.SetMinHeight(std::ceil(height));
}

// A null sprite leaves both picture and colour as they were. A real one also resets the colour, or
// a placeholder's colour would tint it.
void ShowPicture(Image& image, std::shared_ptr<const Platform::Sprite> sprite) {
  if (!sprite) return;
  image.SetSprite(std::move(sprite));
  image.SetColor(Theme::IconTint);
}

Image& AddIcon(SceneObject& parent, const std::string& name, const Icon& icon, float size) {
  auto object = parent.CreateChild(name);
  SetSize(*object, {size, size});
  auto& image = object->AddComponent<Image>();
  // The box is square, so a picture of another shape is fitted inside it rather than stretched.
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  object->AddComponent<KitIcon>().SetIcon(icon);
  return image;
}

// The ring starts switched off, and the caller activates the returned image's object to show it.
// It takes no raycasts, so taps still reach the pill.
Image& AddOutline(SceneObject& pill) {
  auto ring = pill.CreateChild("Outline");
  Fill(*ring);
  auto& image = SlicedImage(*ring, Shapes::Ring(Theme::PillRadius, Theme::OutlineWidth), Theme::Accent);
  image.SetRaycastTarget(false);
  ring->SetActive(false);
  return image;
}

// --- Buttons ---

KitButton& AddBlankButton(SceneObject& parent, const std::string& name, Tone tone, Vector2 size) {
  auto object = parent.CreateChild(name);
  SetSize(*object, size);
  // The root's image is the lip and also what receives taps. The face covers everything except a
  // strip of Theme::Lip at the bottom, where the lip stays visible.
  auto& lip = SlicedImage(*object, SpriteOf(Shape::Rounded), ColorsOf(tone).lip);
  auto face = object->CreateChild("Face");
  Fill(*face, {.bottom = Theme::Lip});
  auto& faceImage = SlicedImage(*face, SpriteOf(Shape::Rounded), ColorsOf(tone).face);
  faceImage.SetRaycastTarget(false);
  auto& button = object->AddComponent<KitButton>();
  // The button's colours come from its tone, so the built-in transition is off and does not
  // recolour the lip as well.
  button.SetTransition(Platform::Gui::Selectable::Transition::None);
  button.SetTargetGraphic(&lip);
  button.SetParts(&lip, &faceImage);
  button.SetTone(tone);
  return button;
}

// Labels and icons belong under the face, not the root, so they center on the visible face above
// the lip. The button must have its parts set, as AddBlankButton does.
SceneObject& FaceOf(KitButton& button) { return button.Face()->GameObject(); }

KitButton& AddButton(SceneObject& parent, const std::string& name, const Label& label, Tone tone,
                     Vector2 size) {
  auto& button = AddBlankButton(parent, name, tone, size);
  auto& text = AddLabel(FaceOf(button), "Label", label, ButtonTextStyle(size), Ink::Light);
  Fill(text.GameObject(), {.left = Theme::GapMedium, .right = Theme::GapMedium});
  // The tone is set again because AddBlankButton set it while the face was still empty; the label
  // exists only now.
  button.SetTone(tone);
  return button;
}

KitButton& AddIconLabelButton(SceneObject& parent, const std::string& name, const Icon& icon,
                              const Label& label, Tone tone, Vector2 size) {
  auto& button = AddBlankButton(parent, name, tone, size);
  auto& face = FaceOf(button);
  const float labelHeight = LineSlot(TextStyle::Small);
  // The icon gets the height left by lip, label and gap: 160 with a lip of 8, a label of 36 and a
  // gap of 8 leaves 108. Pinned half a gap from the top, it has the other half between itself and
  // the label.
  const float iconSize = size.y - Theme::Lip - labelHeight - Theme::Gap;
  Pin(AddIcon(face, "Icon", icon, iconSize).GameObject(), Anchor::Top, {.y = Theme::Gap / 2.0f});
  auto& text = AddLabel(face, "Label", label, TextStyle::Small, Ink::Light);
  Pin(text.GameObject(), Anchor::Bottom, {size.x - Theme::Gap, labelHeight}, {});
  button.SetTone(tone);
  return button;
}

KitButton& AddRoundButton(SceneObject& parent, const std::string& name, const Icon& icon, Tone tone,
                          float size) {
  // The lip is added to the height so that the face comes out square: a size of 80 with a lip of 8
  // makes an 80 by 88 button with an 80 by 80 face.
  auto& button = AddBlankButton(parent, name, tone, {size, size + Theme::Lip});
  button.SetKind(ButtonKind::Round);
  const float iconSize = size * 0.62f;
  Pin(AddIcon(FaceOf(button), "Icon", icon, iconSize).GameObject(), Anchor::Center);
  button.SetTone(tone);
  return button;
}

KitButton& AddCloseButton(SceneObject& parent, const std::string& name) {
  // The art of the close button carries its cross; the glyph is for when there is none.
  auto& button =
      AddRoundButton(parent, name, {"", "", Shapes::Glyph::Close}, Tone::Primary, Theme::CloseButton);
  // Replaces the Round kind that AddRoundButton has just set.
  button.SetKind(ButtonKind::Close);
  return button;
}

// --- Prices ---

Grillhaus::Scenes::Common::Elements::PriceItem& AddPriceItem(SceneObject& parent, const std::string& name,
                                                             TextStyle style, Ink ink) {
  auto& object = MakeGroup(parent, name);
  // A small text style still gets a row of PriceHeight, so prices in small styles line up.
  const float height = std::max(LineSlot(style), Theme::PriceHeight);
  auto& layout = object.AddComponent<LayoutElement>();
  layout.SetPreferredHeight(height);
  layout.SetMinHeight(height);
  layout.SetFlexibleWidth(1.0f);
  Stack<Platform::Gui::HorizontalLayoutGroup>(object, Theme::Gap, TextAnchor::MiddleCenter);
  auto& item = object.AddComponent<Grillhaus::Scenes::Common::Elements::PriceItem>();
  const float iconSize = static_cast<float>(FontSize(style)) * Theme::LineHeight;
  auto iconObject = object.CreateChild("Icon");
  SetSize(*iconObject, {iconSize, iconSize});
  auto& icon = iconObject->AddComponent<Image>();
  icon.SetSprite(Shapes::Coin());
  icon.SetPreserveAspect(true);
  icon.SetRaycastTarget(false);
  item.SetIcon(&icon);
  auto& value = MakeText(object, "Value", style, ink);
  // The number has to keep its size and natural width beside the icon: best fit would shrink it,
  // and wrapping could break it when the width is short.
  value.SetResizeTextForBestFit(false);
  value.SetAlignment(TextAnchor::MiddleLeft);
  value.SetHorizontalOverflow(Platform::Gui::HorizontalWrapMode::Overflow);
  auto& valueLayout = LayoutOf(value.GameObject());
  // A negative value withdraws the flexible width that MakeText set. With it, the value would take
  // all the spare width and the icon and number would no longer sit centered as a pair.
  valueLayout.SetFlexibleWidth(-1.0f);
  item.SetText(&value);
  item.ChangeValueColor(ColorOf(ink));
  return item;
}

PriceButton AddPriceButton(SceneObject& parent, const std::string& name, const std::optional<Label>& caption,
                           Tone tone, Vector2 size) {
  auto& button = AddBlankButton(parent, name, tone, size);
  auto& column = AddColumn(FaceOf(button), "Column", 0.0f);
  column.GetComponent<Platform::Gui::VerticalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleCenter);
  // Without a caption the column holds only the price, which then sits in the middle of the face.
  if (caption) AddLabel(column, "Caption", *caption, TextStyle::Small, Ink::Light);
  auto& price = AddPriceItem(column, "Price", TextStyle::Price, Ink::Light);
  // The updater is given the price and the mute switcher, and the switcher is given the button, so
  // the switcher is the updater's link to the button.
  auto& update =
      button.GameObject().AddComponent<Grillhaus::Scenes::Common::Elements::PriceButtonAutoUpdate>();
  update.stateColors = {ColorsOf(tone).ink, ColorsOf(Tone::Muted).ink};
  update.SetPriceItem(&price);
  auto& mute = button.GameObject().AddComponent<ButtonMuteSwitcher>();
  mute.SetButton(&button);
  update.SetActiveSwitcher(&mute);
  // AddPriceItem coloured the value with the light ink; on a button the tone's ink replaces it.
  price.ChangeValueColor(ColorsOf(tone).ink);
  button.SetTone(tone);
  return {button, price};
}

// --- Pages and popups ---

PageParts AddPageFrame(SceneObject& parent, const std::string& name, const std::optional<Label>& title,
                       float height) {
  auto& root = MakeGroup(parent, name);
  // A page starts hidden and untouchable, whereas AddPopupFrame leaves its group at the defaults.
  auto& group = HiddenGroupOf(root);
  auto dim = root.CreateChild("Dim");
  Fill(*dim);
  dim->AddComponent<Image>().SetColor(Theme::Dim);
  // The card sits in the middle of what the main view's header and bottom bar leave.
  auto cardObject = root.CreateChild("Card");
  // Half the difference of the two bars moves the card off the screen's center: a bottom bar of
  // 200 and a top bar of 120 would lift it by 40.
  auto& card = Pin(*cardObject, Anchor::Center, {Theme::PageWidth, height},
                   {.y = (Theme::BottomChrome - Theme::TopChrome) / 2.0f});
  DressCard(*cardObject);
  // The close button's width, its distance from the band's right edge, and a gap before the title.
  const float closeRoom = Theme::CloseButton + Theme::GapMedium + Theme::Gap;
  auto& titleText = AddHeaderBand(*cardObject, title, closeRoom);
  // AddHeaderBand returns only the title, so the band is found by its name.
  auto& header = *cardObject->Find("Header");
  auto& close = AddCloseButton(header);
  Pin(close.GameObject(), Anchor::Right, {.x = Theme::GapMedium});
  auto& content = AddCardContent(*cardObject);
  return {root, group, card, titleText, close, content};
}

PopupParts AddPopupFrame(SceneObject& parent, const std::string& name, const std::optional<Label>& title,
                         float height, bool dimCloses) {
  auto& root = MakeGroup(parent, name);
  auto& group = root.AddComponent<Platform::Gui::CanvasGroup>();
  auto dimObject = root.CreateChild("Dim");
  Fill(*dimObject);
  auto& dim = dimObject->AddComponent<Image>();
  dim.SetColor(Theme::Dim);
  // Stays null when the dim does not close the popup, so callers check it before attaching a
  // handler.
  Platform::Gui::Button* dimButton = nullptr;
  if (dimCloses) {
    dimButton = &dimObject->AddComponent<Platform::Gui::Button>();
    dimButton->SetTargetGraphic(&dim);
  }
  auto cardObject = root.CreateChild("Card");
  auto& card = Pin(*cardObject, Anchor::Center, {Theme::PopupWidth, height}, {});
  DressCard(*cardObject);
  // The popup has no close button in its header, so the title needs only a margin.
  auto& titleText = AddHeaderBand(*cardObject, title, Theme::GapMedium);
  auto& content = AddCardContent(*cardObject);
  // A popup's few parts sit in the middle of its card.
  content.GetComponent<Platform::Gui::VerticalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleCenter);
  // Where the dim closes the popup, a tap on the card does too: the card lets taps through.
  if (dimCloses) cardObject->Find("Body")->GetComponent<Image>()->SetRaycastTarget(false);
  return {root, group, dim, dimButton, card, titleText, content};
}

void WirePanel(ViewPanel& panel, const PageParts& page, Platform::TweenRunner& runner) {
  // Naming the class makes the call non-virtual: ViewPanel's own Inject runs even when the panel's
  // type overrides it.
  panel.ViewPanel::Inject(nullptr, runner);
  panel.SetCanvasGroup(&page.group);
  panel.SetThePanel(&page.card);
  panel.SetTitle(&page.title);
  panel.SetCloseButton(&page.close);
}

SceneObject& Card(const ViewPanel& panel) { return panel.ThePanel()->GameObject(); }

// Finds the child by the name AddCardContent gives it, so the panel must be wired first, and to a
// card that has such a child.
SceneObject& Content(const ViewPanel& panel) { return *Card(panel).Find("Content"); }

// --- Lists, tabs, pager, progress ---

RowParts AddListRow(SceneObject& parent, const std::string& name) {
  auto object = parent.CreateChild(name);
  SetSize(*object, {Theme::PageContentWidth, Theme::RowHeight});
  // SetSize has just set the flexible width to 0. Setting it afterwards lets the row widen with
  // its list; in the other order it would stay at its preferred width.
  LayoutOf(*object).SetFlexibleWidth(1.0f);
  SurfaceImage(*object, Surface::Row, 0.0f);
  auto& group =
      Stack<Platform::Gui::HorizontalLayoutGroup>(*object, Theme::GapMedium, TextAnchor::MiddleLeft);
  // Padding takes whole units, so a fractional gap is cut down. It applies left and right only.
  const int pad = static_cast<int>(Theme::GapMedium);
  group.SetPadding({pad, pad, 0, 0});
  auto& box = AddSurface(*object, "IconBox", Surface::IconBox, {Theme::RowIcon, Theme::RowIcon});
  box.SetRaycastTarget(false);
  auto& icon = AddIcon(box.GameObject(), "Icon", {}, Theme::RowIcon - Theme::GapMedium);
  Pin(icon.GameObject(), Anchor::Center);
  auto& texts = AddColumn(*object, "Texts", 0.0f);
  texts.GetComponent<Platform::Gui::VerticalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleLeft);
  // The texts take the spare width, which pushes the actions to the row's right end.
  Stretches(texts);
  auto& title = AddValueText(texts, "Title", TextStyle::Body);
  title.SetFontStyle(Text::FontStyle::Bold);
  title.SetAlignment(TextAnchor::MiddleLeft);
  auto& detail = AddValueText(texts, "Detail", TextStyle::Small, Ink::Secondary);
  detail.SetAlignment(TextAnchor::MiddleLeft);
  auto& actions = AddRow(*object, "Actions", Theme::Gap);
  return {*object, icon, title, detail, actions};
}

SceneObject& AddTabStrip(SceneObject& parent, const std::string& name) {
  auto& strip = AddRow(parent, name, Theme::Gap);
  auto& layout = strip.AddComponent<LayoutElement>();
  // A tab is a button with a lip, so the strip needs the lip's height on top of the tab's.
  layout.SetPreferredHeight(Theme::TabHeight + Theme::Lip);
  layout.SetMinHeight(Theme::TabHeight + Theme::Lip);
  layout.SetFlexibleWidth(1.0f);
  return strip;
}

KitButton& AddValueTab(SceneObject& strip, const std::string& name) {
  auto& tab =
      AddBlankButton(strip, name, Tone::Neutral, {Theme::SmallButton.x, Theme::TabHeight + Theme::Lip});
  tab.SetKind(ButtonKind::Tab);
  auto& text = AddValueText(FaceOf(tab), "Label", TextStyle::Small, Ink::Dark);
  text.SetFontStyle(Text::FontStyle::Bold);
  Fill(text.GameObject(), {.left = Theme::Gap, .right = Theme::Gap});
  tab.SetTone(Tone::Neutral);
  return tab;
}

KitButton& AddTab(SceneObject& strip, const std::string& name, const Label& label) {
  auto& tab = AddValueTab(strip, name);
  // Localizes the text AddValueTab already made instead of adding a second one over it, which
  // depends on the child being named Label.
  FaceOf(tab).Find("Label")->AddComponent<Localization::LocalizedText>().SetKey(label.key, label.table);
  return tab;
}

// Selection is expressed through the tone alone; the caller resets the tab selected before.
void SetSelected(KitButton& tab, bool selected) { tab.SetTone(selected ? Tone::Accent : Tone::Neutral); }

// The arrows are pinned to the parent's left and right edges, so use a parent without a layout
// group, which would place them itself.
Pager AddPager(SceneObject& parent) {
  auto& previous = AddRoundButton(parent, "Previous", {"GameButton", "arrow_left", Shapes::Glyph::Left},
                                  Tone::Neutral, Theme::PagerButton);
  Pin(previous.GameObject(), Anchor::Left, {});
  auto& next = AddRoundButton(parent, "Next", {"GameButton", "arrow_right", Shapes::Glyph::Right},
                              Tone::Neutral, Theme::PagerButton);
  Pin(next.GameObject(), Anchor::Right, {});
  return {previous, next};
}

void ProgressBar::SetParts(Image* fill, Text* label) {
  fill_.Set(fill);
  label_.Set(label);
}

void ProgressBar::SetValue(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  if (auto* fill = fill_.Get()) {
    fill->SetFillAmount(value_);
    fill->SetColor(value_ >= 1.0f ? Theme::Positive : Theme::Accent);
  }
}

void ProgressBar::ForEachRef(const Platform::RefVisitor& visit) { visit(fill_, label_); }

ProgressBar& AddProgressBar(SceneObject& parent, const std::string& name, float width) {
  auto& object = AddGroup(parent, name, {width, Theme::ProgressHeight});
  auto track = object.CreateChild("Track");
  Fill(*track);
  SurfaceImage(*track, Surface::Track, Theme::ProgressHeight).SetRaycastTarget(false);
  auto fillObject = track->CreateChild("Fill");
  Fill(*fillObject);
  auto& fill = fillObject->AddComponent<Image>();
  // The fill is not sliced, so its sprite is made for the bar's proportions, or its round ends
  // would be stretched: a width of 300 at a height of 30 asks for a ratio of 10.
  fill.SetSprite(Shapes::Capsule(width / Theme::ProgressHeight));
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  fill.SetRaycastTarget(false);
  // Created after the fill so that the text draws over it.
  auto& label = AddValueText(*track, "Label", TextStyle::Small);
  label.SetFontStyle(Text::FontStyle::Bold);
  auto& bar = object.AddComponent<ProgressBar>();
  bar.SetParts(&fill, &label);
  // An Image would otherwise start with its own fill amount and colour, so this gives the bar a
  // defined empty state.
  bar.SetValue(0.0f);
  return bar;
}

ScrollParts AddScrollColumn(SceneObject& parent, const std::string& name, float gap) {
  auto& viewport = MakeGroup(parent, name);
  // Clear, but a raycast target, so a drag anywhere on it scrolls.
  auto& catcher = viewport.AddComponent<Image>();
  catcher.SetColor(Theme::Clear);
  catcher.SetRaycastTarget(true);
  // Clips rows that have scrolled out of the viewport.
  viewport.AddComponent<Platform::Gui::RectMask>();
  auto& content = AddColumn(viewport, "Content", gap);
  auto* rect = RectTransform::Of(content);
  // Replaces the filling placement from AddColumn. The content spans the viewport's width and
  // hangs from its top, so it grows downwards as rows are added and the first row stays at the
  // top.
  rect->SetAnchorMin({0.0f, 1.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  // The height follows the rows' preferred heights, which tells the scroll rect how far it can
  // move. The width is not fitted, as the anchors supply it.
  content.AddComponent<Platform::Gui::ContentSizeFitter>().SetVerticalFit(
      Platform::Gui::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = viewport.AddComponent<Platform::Gui::ScrollRect>();
  scroll.SetViewport(RectTransform::Of(viewport));
  scroll.SetContent(rect);
  scroll.SetHorizontal(false);
  scroll.SetVertical(true);
  return {scroll, content};
}

// Each child gets the cell's size, whatever its own LayoutElement asks for. The column count is
// fixed and the rows follow from it: 7 children in 3 columns take 3 rows.
SceneObject& AddGrid(SceneObject& parent, const std::string& name, Vector2 cell, int columns, float gap) {
  auto& grid = MakeGroup(parent, name);
  auto& layout = grid.AddComponent<Platform::Gui::GridLayoutGroup>();
  layout.SetCellSize(cell);
  layout.SetSpacing({gap, gap});
  layout.SetConstraint(Platform::Gui::GridLayoutGroup::Constraint::FixedColumnCount);
  layout.SetConstraintCount(columns);
  layout.SetChildAlignment(TextAnchor::UpperCenter);
  return grid;
}

}  // namespace Velmora::UI::Kit

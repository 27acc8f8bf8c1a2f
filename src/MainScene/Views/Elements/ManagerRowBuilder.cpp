/*
 * Assembles the scene objects of a manager portrait, a manager row and a category toggle, and
 * wires the list-item components to them. Each builder makes one root object under the given
 * parent, puts the item component on that root, and hands it pointers to the children it has to
 * update later. A row embeds a portrait, so a change to the portrait also changes the rows. No
 * manager data is read here: icons start without a sprite, rarity colours start at the first
 * entry, and sizes come from the theme or the caller. The portrait and the row collect their
 * pointers in a local Parts, which has to be complete before SetParts is called.
 */
#include "MainScene/Views/Elements/ManagerRowBuilder.h"

#include <iterator>

#include "MainScene/Views/Elements/ManagerCategoryToggleList.h"
#include "MainScene/Views/Elements/ManagerDataList.h"
#include "MainScene/Views/Elements/ManagerIconDataListItem.h"
#include "Platform/Gui/Toggle.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

namespace Kit = UI::Kit;
namespace Theme = UI::Kit::Theme;
using Kit::Ink;
using Kit::TextStyle;
using Platform::SceneObject;
using Platform::Gui::RectTransform;
using Platform::Gui::Text;
using Platform::Gui::TextAnchor;

namespace {

// Replaces the alignment AddValueText set, so that the row's texts line up on the left edge of
// their column. Texts on badges and buttons call AddValueText directly and keep its alignment.
Text& AddLeftText(SceneObject& parent, const std::string& name, TextStyle style, Ink ink = Ink::Dark) {
  auto& text = Kit::AddValueText(parent, name, style, ink);
  text.SetAlignment(TextAnchor::MiddleLeft);
  return text;
}

}  // namespace

// Every part is sized or placed from `size` and the theme's gaps, so one builder serves portraits
// of different sizes. The small corner marks keep the fixed IconSmall size and don't scale with
// it.
ManagerIconDataListItem& AddManagerPortrait(SceneObject& parent, const std::string& name, float size) {
  auto& root = Kit::AddGroup(parent, name, {size, size});
  auto& portrait = root.AddComponent<ManagerIconDataListItem>();
  ManagerIconDataListItem::Parts parts;
  // Entry 0 of the rarity colours is only a starting value; the full palettes are handed over at
  // the end.
  parts.borderImage =
      &Kit::AddShape(root, "Border", Kit::Shape::Rounded, Theme::RarityBorders[0], {size, size});
  Kit::Fill(parts.borderImage->GameObject());
  parts.iconBackground =
      &Kit::AddShape(root, "Background", Kit::Shape::Rounded, Theme::RarityBackgrounds[0], {size, size});
  // Inset by the outline's width, which leaves the border shape behind it visible as a rim.
  Kit::Fill(parts.iconBackground->GameObject(), Theme::OutlineWidth);
  // The glow of a super manager still to be won.
  parts.backgroundEffect = &Kit::AddShape(root, "Glow", Kit::Shape::Rounded, Theme::Accent, {size, size});
  Kit::Fill(parts.backgroundEffect->GameObject(), Theme::OutlineWidth);
  // This replaces the plain accent the shape was created with.
  parts.backgroundEffect->SetColor(Theme::AccentGlow);
  parts.managerIcon = &Kit::AddIcon(root, "Face", {}, size - Theme::PortraitInset);
  Kit::Pin(parts.managerIcon->GameObject(), Kit::Anchor::Center);

  auto& type = Kit::AddSurface(root, "Type", Kit::Surface::PillLight, {Theme::IconSmall, Theme::IconSmall});
  Kit::Pin(type.GameObject(), Kit::Anchor::TopLeft, {.x = Theme::Gap / 2, .y = Theme::Gap / 2});
  // Smaller than its pill by one Gap and centred, so half a Gap stays free on each side. With
  // IconSmall 32 and Gap 8, the icon is 24 wide with 4 around it.
  parts.typeIcon = &Kit::AddIcon(type.GameObject(), "Icon", {}, Theme::IconSmall - Theme::Gap);
  Kit::Pin(parts.typeIcon->GameObject(), Kit::Anchor::Center);

  auto& badge = Kit::AddSurface(root, "Level", Kit::Surface::Badge, {Theme::IconSmall, Theme::IconSmall});
  Kit::Pin(badge.GameObject(), Kit::Anchor::TopRight, {.x = Theme::Gap / 2, .y = Theme::Gap / 2});
  parts.managerLevelText = &Kit::AddValueText(badge.GameObject(), "Text", TextStyle::Small, Ink::Light);
  Kit::Fill(parts.managerLevelText->GameObject());

  // Low on the portrait, above the level's bar, so that the face stays in view.
  auto& rarity =
      Kit::AddSurface(root, "Rarity", Kit::Surface::PillDark, {size, Kit::LineSlot(TextStyle::Small)});
  // The offset is the top edge of the progress bar below, which starts at Gap / 2 and is one Gap
  // high. With a Gap of 8 the bar covers 4 to 12 and this pill begins at 12, so they touch without
  // overlapping. Change the two offsets together.
  Kit::Pin(rarity.GameObject(), Kit::Anchor::Bottom, {.y = Theme::Gap + Theme::Gap / 2});
  parts.rarityText = &Kit::AddValueText(rarity.GameObject(), "Text", TextStyle::Small, Ink::Light);
  Kit::Fill(parts.rarityText->GameObject(), {.left = Theme::Gap / 2, .right = Theme::Gap / 2});

  auto& bar = Kit::AddSurface(root, "Progress", Kit::Surface::Track, {size - Theme::GapMedium, Theme::Gap});
  Kit::Pin(bar.GameObject(), Kit::Anchor::Bottom, {.y = Theme::Gap / 2});
  // Created without a size, because the Fill call that follows stretches it over the track.
  parts.expBarFill = &Kit::AddShape(bar.GameObject(), "Fill", Kit::Shape::Pill, Theme::Positive, {});
  Kit::Fill(parts.expBarFill->GameObject());
  // The fill grows from the bar's left end.
  Kit::PivotAt(parts.expBarFill->GameObject(), Kit::Anchor::Left);
  portrait.SetParts(parts);
  // Both palettes are copied whole into the portrait, so it holds the colours of other rarities
  // besides the entry 0 used above.
  portrait.backgroundColors.assign(std::begin(Theme::RarityBackgrounds), std::end(Theme::RarityBackgrounds));
  portrait.borderColors.assign(std::begin(Theme::RarityBorders), std::end(Theme::RarityBorders));
  // These images are decoration and must not catch presses meant for what the portrait lies on.
  for (auto* image : {parts.borderImage, parts.iconBackground, parts.backgroundEffect, parts.expBarFill})
    image->SetRaycastTarget(false);
  return portrait;
}

// The item component sits on the card itself, so the returned row and its background are the same
// object. Inside it, Body lays out three blocks from left to right: the portrait, the texts and
// the actions; the order in which they are added is their order on screen.
ManagerDataListItem& AddManagerRow(SceneObject& parent, const std::string& name) {
  auto& card =
      Kit::AddSurface(parent, name, Kit::Surface::Row, {Theme::PageContentWidth, Theme::ManagerRowHeight});
  auto& row = card.GameObject().AddComponent<ManagerDataListItem>();
  auto& body = Kit::AddRow(card.GameObject(), "Body", Theme::GapMedium, TextAnchor::MiddleLeft);
  Kit::Fill(body, Theme::GapMedium);
  ManagerDataListItem::Parts parts;
  parts.iconItem = &AddManagerPortrait(body, "Portrait");

  auto& texts = Kit::AddColumn(body, "Texts", Theme::Flush, TextAnchor::MiddleLeft);
  // The texts and the actions columns share the height ManagerRowInner, so both fill the same band
  // of the row.
  Kit::SetSize(texts, {Theme::ManagerTextsWidth, Theme::ManagerRowInner});
  parts.nameText = &AddLeftText(texts, "Name", TextStyle::Body);
  parts.nameText->SetFontStyle(Text::FontStyle::Bold);
  parts.departmentStatus = &AddLeftText(texts, "Status", TextStyle::Small, Ink::Secondary);

  // The skill: its button (the skill's own icon on a round face), what it does, how long it lasts or
  // when it is ready again, and the bar of its run or cooldown.
  auto& skill = Kit::AddColumn(texts, "Skill", Theme::Flush, TextAnchor::MiddleLeft);
  // The height is the sum of the two rows below, Line (RowButton + Lip) and Timer
  // (ProgressHeight). If either row changes its height, this sum has to change too.
  Kit::SetSize(skill, {Theme::ManagerTextsWidth, Theme::RowButton + Theme::Lip + Theme::ProgressHeight});
  // The item gets the whole skill block as one transform, besides the single parts inside it.
  parts.skillInfoGroupTransform = RectTransform::Of(skill);
  auto& line = Kit::AddRow(skill, "Line", Theme::Gap, TextAnchor::MiddleLeft);
  Kit::SetSize(line, {Theme::ManagerTextsWidth, Theme::RowButton + Theme::Lip});
  auto& skillButton =
      Kit::AddBlankButton(line, "Use", Kit::Tone::Accent, {Theme::RowButton, Theme::RowButton + Theme::Lip});
  skillButton.SetKind(Kit::ButtonKind::Round);
  parts.skillButton = &skillButton;
  // A plain picture: the button tints only the kit's own icons.
  auto icon = Kit::FaceOf(skillButton).CreateChild("SkillIcon");
  Kit::SetSize(*icon, {Theme::IconSmall, Theme::IconSmall});
  Kit::Pin(*icon, Kit::Anchor::Center);
  parts.skillIcon = &icon->AddComponent<Platform::Gui::Image>();
  // The box is square, so a sprite of another shape would be stretched without this.
  parts.skillIcon->SetPreserveAspect(true);
  // The picture covers the middle of the button, and presses there are meant for the button.
  parts.skillIcon->SetRaycastTarget(false);
  parts.skillDescription = &AddLeftText(line, "Description", TextStyle::Small);
  Kit::SetSize(parts.skillDescription->GameObject(),
               {Theme::ManagerSkillWidth, Theme::RowButton + Theme::Lip});
  Kit::SetLines(*parts.skillDescription, 2);
  // How long the skill lasts or when it is ready, beside the bar of its run or cooldown.
  auto& timer = Kit::AddRow(skill, "Timer", Theme::Gap, TextAnchor::MiddleLeft);
  Kit::SetSize(timer, {Theme::ManagerTextsWidth, Theme::ProgressHeight});
  parts.skillDuration = &AddLeftText(timer, "Duration", TextStyle::Small, Ink::Secondary);
  Kit::SetSize(parts.skillDuration->GameObject(), {Theme::ManagerTimerWidth, Theme::ProgressHeight});
  // The bar takes what the duration text and the row's gap leave of the column. With texts 300
  // wide, a timer of 80 and a gap of 8, it is 212.
  parts.skillProgressBar =
      &Kit::AddProgressBar(timer, "Bar", Theme::ManagerTextsWidth - Theme::ManagerTimerWidth - Theme::Gap);
  parts.gachaButton = &Kit::AddButton(texts, "Gacha", {"GET_SUPER_MANAGER"}, Kit::Tone::SuperCash,
                                      {Theme::ManagerTextsWidth, Theme::SmallButton.y});
  // A new row starts with the skill block visible and this button hidden; the item holds a pointer
  // to both.
  parts.gachaButton->GameObject().SetActive(false);

  auto& actions = Kit::AddColumn(body, "Actions", Theme::Gap, TextAnchor::MiddleCenter);
  Kit::SetSize(actions, {Theme::ManagerActionsWidth, Theme::ManagerRowInner});
  auto& onOff = Kit::AddBlankButton(actions, "OnOff", Kit::Tone::Positive, Theme::SmallButton);
  parts.onOffButton = &onOff;
  // Unlike the sell button, which has a fixed text key, this one is blank with a separate label,
  // so that its wording can change through onOffButtonLabel.
  parts.onOffButtonLabel = &Kit::AddValueText(Kit::FaceOf(onOff), "Label", TextStyle::Small, Ink::Light);
  parts.onOffButtonLabel->SetFontStyle(Text::FontStyle::Bold);
  Kit::Fill(parts.onOffButtonLabel->GameObject(), {.left = Theme::Gap, .right = Theme::Gap});
  parts.sellButton = &Kit::AddButton(actions, "Sell", {"SELL"}, Kit::Tone::Primary, Theme::SmallButton);
  auto& productivity = Kit::AddColumn(actions, "Productivity", Theme::Gap, TextAnchor::MiddleCenter);
  // Room for the price, one line of body text and the gap between them; another entry in this
  // column needs a larger height.
  Kit::SetSize(productivity, {Theme::ManagerActionsWidth,
                              Theme::PriceHeight + Kit::LineSlot(TextStyle::Body) + Theme::Gap});
  parts.productivityArea = RectTransform::Of(productivity);
  parts.departmentProduction = &Kit::AddPriceItem(productivity, "Output", TextStyle::Body);
  parts.percentageText = &Kit::AddValueText(productivity, "Share", TextStyle::Body, Ink::Positive);
  parts.percentageText->SetFontStyle(Text::FontStyle::Bold);
  row.SetParts(parts);
  return row;
}

// Backdrop, toggle and item share one object. The backdrop serves twice: as the toggle's target
// graphic and as a part the item can reach itself. The icon has no sprite yet, and the item gets
// its pointer to supply one.
ManagerCategoryToggleListItem& AddCategoryToggle(SceneObject& parent, const std::string& name) {
  auto& backdrop = Kit::AddShape(parent, name, Kit::Shape::Pill, Theme::TabNormal, Theme::CategoryToggle);
  auto& object = backdrop.GameObject();
  auto& toggle = object.AddComponent<Platform::Gui::Toggle>();
  toggle.SetTargetGraphic(&backdrop);
  auto& item = object.AddComponent<ManagerCategoryToggleListItem>();
  auto& icon = Kit::AddIcon(object, "Icon", {}, Theme::RowButton - Theme::Gap);
  Kit::Pin(icon.GameObject(), Kit::Anchor::Center);
  item.SetToggle(&toggle);
  item.SetIconImage(&icon);
  item.SetBackdrop(&backdrop);
  return item;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements

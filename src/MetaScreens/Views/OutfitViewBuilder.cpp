/*
 * Builds the outfits page in code and wires its parts into an OutfitView. BuildOutfitView creates
 * the root object with its canvas, then fills a column from top to bottom: header, kind tabs, the
 * chosen outfit's detail, the row of cells and the action buttons. AddOutfitCell makes the one
 * cell that the list takes as its template, and AddDetail fills the detail card. Order matters
 * throughout, since children added later are laid out after, or drawn over, those added earlier;
 * that is how the lock and the explanation panel come to lie on top.
 */
#include <memory>

#include "MetaScreens/Views/OutfitView.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Toggle.h"
#include "Platform/Scene/Scene.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = UI::Kit;
namespace Theme = Kit::Theme;
using Kit::Ink;
using Kit::TextStyle;
using Velmora::Platform::SceneObject;

namespace {

constexpr int OutfitSortingOrder = 2100;

// Shared by the cells and the detail card, so both mark the outfit in use with the same picture.
const Kit::Icon kTick{"GameButton", "check", std::nullopt};

// A tab's outfits (the shop cell and four) share one row of the page.
constexpr int CellsPerRow = 5;
// What the gaps leave, split evenly: a content width of 1000 with gaps of 10 would give (1000 - 4
// * 10) / 5 = 192. Five cells and four gaps then fill the row exactly.
constexpr float CellWidth = (Theme::PageContentWidth - (CellsPerRow - 1) * Theme::Gap) / CellsPerRow;

// The colours of the rarities, the plainest first.
std::vector<Velmora::Platform::Gui::Color> OutfitRarityColors() {
  // The position is the rarity, so the order must stay as it is. Cells and detail card both take
  // their colours from here and so agree.
  return {Theme::SecondaryText, Theme::Positive, Theme::SuperCash, Theme::AccentDeep, Theme::Primary};
}

// One outfit's cell: its picture, level, multiplier and card progress over a rarity stripe; the
// same cell holds the button that leads to the shop's chests.
OutfitItem& AddOutfitCell(SceneObject& templates) {
  // The cell has two children of the same size, "Toggle" and "Shop". OutfitItem::Refresh shows one
  // and hides the other, so whatever belongs to an outfit has to hang below "Toggle".
  auto& cell = Kit::AddGroup(templates, "OutfitCell", {CellWidth, Theme::CellHeight});
  auto& item = cell.AddComponent<OutfitItem>();
  OutfitItem::Parts parts;

  // The shape itself is clear; it carries the Toggle component and is the object Refresh switches
  // off for the shop cell.
  auto& selected = Kit::AddShape(cell, "Toggle", Kit::Shape::Card, Theme::Clear, {});
  Kit::Fill(selected.GameObject());
  auto& toggle = selected.GameObject().AddComponent<Velmora::Platform::Gui::Toggle>();
  // The highlight fills the whole cell and the background, added after it, is inset by Lip. What
  // shows of the highlight is therefore a rim of that width around the cell.
  auto& highlight = Kit::AddShape(selected.GameObject(), "Selected", Kit::Shape::Card, Theme::Accent, {});
  Kit::Fill(highlight.GameObject());
  toggle.SetGraphic(&highlight);
  auto& background = Kit::AddSurface(selected.GameObject(), "Background", Kit::Surface::Row, {});
  Kit::Fill(background.GameObject(), Theme::Lip);
  parts.backgroundImage = &background;
  // The pieces below are children of the face, so they share its inset and vanish with the toggle.
  auto& face = background.GameObject();
  parts.outfitImage = &Kit::AddIcon(face, "Picture", {"Outfits", "", std::nullopt}, Theme::IconLarge);
  Kit::Pin(parts.outfitImage->GameObject(), Kit::Anchor::Top, {0, Theme::GapLarge});
  // Positive is only the starting colour; Refresh replaces it with the one for the outfit's
  // rarity.
  auto& frame = Kit::AddShape(face, "Frame", Kit::Shape::Rounded, Theme::Positive, {});
  Kit::Dock(frame.GameObject(), Kit::Anchor::Bottom, Theme::Lip);
  parts.frameImage = &frame;
  auto& level = Kit::AddSurface(face, "Level", Kit::Surface::PillDark, {Theme::RowButton, Theme::IconSmall});
  Kit::Pin(level.GameObject(), Kit::Anchor::TopLeft, {Theme::Gap, Theme::Gap});
  // The pill is handed over as well as its text, so that Refresh can hide both together for an
  // outfit not owned.
  parts.levelTransform = &level.GameObject();
  parts.levelText = &Kit::AddValueText(level.GameObject(), "Value", TextStyle::Small, Ink::Light);
  Kit::Fill(parts.levelText->GameObject());
  parts.tickImage = &Kit::AddIcon(face, "Tick", kTick, Theme::IconSmall);
  Kit::Pin(parts.tickImage->GameObject(), Kit::Anchor::TopRight, {Theme::Gap, Theme::Gap});
  parts.multiplierText = &Kit::AddValueText(face, "Multiplier", TextStyle::Small);
  // Raised by the height of the progress bar and a gap, to leave the bottom of the face to the
  // bar.
  Kit::Dock(parts.multiplierText->GameObject(), Kit::Anchor::Bottom, Theme::IconSmall,
            Theme::ProgressHeight + Theme::Gap);
  parts.currencyIconsTransform = &Kit::AddRow(face, "Currencies", Theme::Flush);
  // The picture starts GapLarge from the top and is IconLarge high, so this offset puts the
  // currencies directly below it.
  Kit::Pin(*parts.currencyIconsTransform, Kit::Anchor::Top, {Theme::RowIcon, Theme::IconSmall},
           {0, Theme::IconLarge + Theme::GapLarge});
  parts.experienceSlider = &Kit::AddProgressBar(face, "Experience", CellWidth - 2 * Theme::Gap);
  Kit::Pin(parts.experienceSlider->GameObject(), Kit::Anchor::Bottom, {0, Theme::GapMedium});

  // A child of the cell and not of the toggle, since it has to show just when the toggle is
  // hidden.
  parts.shopButton = &Kit::AddIconLabelButton(cell, "Shop", {"GameButton", "shop", std::nullopt}, {"SHOP"},
                                              Kit::Tone::Accent, {CellWidth, Theme::CellHeight});
  item.SetToggle(&toggle);
  // SetParts overwrites each of the item's references, so it is called once, after all the parts
  // have been filled in.
  item.SetParts(parts);
  item.frameColors = OutfitRarityColors();
  return item;
}

// The chosen outfit: its picture in its rarity's frame, and beside it name, rarity, level and
// cards, description, effects and the button that puts it on.
void AddDetail(OutfitView& view, SceneObject& column) {
  auto& card = Kit::AddSurface(column, "Detail", Kit::Surface::Row,
                               {Theme::PageContentWidth, Theme::CellHeight + Theme::RowHeight});
  auto& row =
      Kit::AddRow(card.GameObject(), "Row", Theme::GapMedium, Velmora::Platform::Gui::TextAnchor::UpperLeft);
  // The row is inset by GapMedium on each side; the sizes of the info column below count on this.
  Kit::Fill(row, Theme::GapMedium);

  // Theme::CellWidth is the kit's own constant, not the CellWidth worked out above for the grid's
  // cells.
  auto& frame = Kit::AddSurface(row, "Frame", Kit::Surface::IconBox, {Theme::CellWidth, Theme::CellWidth});
  view.FrameImage.Set(&frame);
  view.OutfitImage.Set(
      &Kit::AddIcon(frame.GameObject(), "Picture", {"Outfits", "", std::nullopt}, Theme::IconLarge));
  Kit::Pin(view.OutfitImage.Get()->GameObject(), Kit::Anchor::Center);
  auto& level = Kit::AddSurface(frame.GameObject(), "Level", Kit::Surface::PillDark,
                                {Theme::RowButton, Theme::IconSmall});
  Kit::Pin(level.GameObject(), Kit::Anchor::BottomLeft, {Theme::Gap, Theme::Gap});
  view.LevelImage.Set(&level);
  view.LevelText.Set(&Kit::AddValueText(level.GameObject(), "Value", TextStyle::Small, Ink::Light));
  Kit::Fill(view.LevelText.Get()->GameObject());
  view.TickImage.Set(&Kit::AddIcon(frame.GameObject(), "Tick", kTick, Theme::IconSmall));
  Kit::Pin(view.TickImage.Get()->GameObject(), Kit::Anchor::TopRight, {Theme::Gap, Theme::Gap});

  // The three gaps are the left inset, the space between frame and info, and the right inset. With
  // a width of 1000, a frame of 200 and gaps of 20 the column gets 1000 - 200 - 60 = 740.
  const float infoWidth = Theme::PageContentWidth - Theme::CellWidth - 3 * Theme::GapMedium;
  auto& info = Kit::AddColumn(row, "Info", Theme::Gap, Velmora::Platform::Gui::TextAnchor::UpperLeft);
  Kit::SetSize(info, {infoWidth, Theme::CellHeight + Theme::RowHeight - 2 * Theme::GapMedium});
  // Adds one line of text to the info column. The lines stand in the order of the calls, so moving
  // a call moves the line on the page.
  auto text = [&info, infoWidth](const char* name, TextStyle style,
                                 Ink ink) -> Velmora::Platform::Gui::Text& {
    auto& value = Kit::AddValueText(info, name, style, ink);
    Kit::SetSize(value.GameObject(), {infoWidth, Kit::LineSlot(style)});
    return value;
  };
  view.NameText.Set(&text("Name", TextStyle::Heading, Ink::Dark));
  view.RarityText.Set(&text("Rarity", TextStyle::Small, Ink::Secondary));
  view.RarityColors = OutfitRarityColors();
  view.ExperienceSlider.Set(&Kit::AddProgressBar(info, "Experience", infoWidth));
  view.EffectText.Set(&text("Effect", TextStyle::Body, Ink::Positive));
  auto& additional =
      Kit::AddRow(info, "AdditionalEffect", Theme::Gap, Velmora::Platform::Gui::TextAnchor::MiddleLeft);
  Kit::SetSize(additional, {infoWidth, Theme::IconSmall});
  view.AdditionalEffectTransform = &additional;
  // This row starts empty, as its icons depend on the outfit chosen. The text after it stretches
  // over the width that the icons leave.
  view.CurrencyIconsTransform = &Kit::AddRow(additional, "Currencies", Theme::Flush);
  auto& additionalText = Kit::AddValueText(additional, "Text", TextStyle::Small, Ink::Positive);
  Kit::Stretches(additionalText.GameObject());
  view.AdditionalEffectText.Set(&additionalText);
  auto& description = text("Description", TextStyle::Small, Ink::Secondary);
  Kit::SetLines(description, 2);
  view.DescriptionText.Set(&description);
  view.ActivateButton.Set(
      &Kit::AddButton(info, "Activate", {"ACTIVATE"}, Kit::Tone::Positive, Theme::SmallButton));
}

}  // namespace

// The page is complete when this returns, but shows no outfit yet: the list has only its template,
// and the texts that depend on the choice are still to be set. The reference returned is good only
// as long as the page's object lives.
OutfitView& BuildOutfitView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner) {
  auto root = scene.CreateObject("OutfitView");
  Kit::Fill(*root);
  Kit::MakeScreenCanvas(*root, OutfitSortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<OutfitView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  // The templates hang under the root and not in the column, so the model cell takes no room on
  // the page.
  auto& templates = Kit::AddTemplates(*root);

  auto& card = Kit::AddPageSheet(*root);
  auto& column = Kit::AddColumn(card, "Column", Theme::GapMedium);
  Kit::Fill(column, Theme::GapMedium);

  auto& header = Kit::AddGroup(column, "Header", {Theme::PageContentWidth, Theme::CloseButton});
  view.InfoButton.Set(&Kit::AddRoundButton(header, "Info", {"GameButton", "info", std::nullopt},
                                           Kit::Tone::Neutral, Theme::CloseButton));
  Kit::Pin(view.InfoButton.Get()->GameObject(), Kit::Anchor::Left);
  view.CloseButton.Set(&Kit::AddCloseButton(header));
  Kit::Pin(view.CloseButton.Get()->GameObject(), Kit::Anchor::Right);
  auto& title = Kit::AddValueText(header, "Title", TextStyle::Title);
  // The inset is the same left and right, one round button and a gap, so the title clears both
  // buttons and keeps to the middle of the header.
  Kit::Fill(title.GameObject(),
            {.left = Theme::CloseButton + Theme::Gap, .right = Theme::CloseButton + Theme::Gap});
  view.TitleText.Set(&title);

  auto& tabs = Kit::AddTabStrip(column, "Tabs");
  // The member names differ from the labels: MineToggle is the tab marked MACHINE and
  // WarehouseToggle the one marked DELIVERY.
  view.ElevatorToggle.Set(&Kit::AddTab(tabs, "Elevator", {"ELEVATOR"}));
  view.MineToggle.Set(&Kit::AddTab(tabs, "Machine", {"MACHINE"}));
  view.WarehouseToggle.Set(&Kit::AddTab(tabs, "Delivery", {"DELIVERY"}));

  AddDetail(view, column);

  // The area is one cell high. With a fixed count of five columns a sixth cell would start a
  // second row, below this height.
  auto& outfits = Kit::AddGroup(column, "Outfits", {Theme::PageContentWidth, Theme::CellHeight});
  auto& grid = outfits.AddComponent<Velmora::Platform::Gui::GridLayoutGroup>();
  grid.SetConstraint(Velmora::Platform::Gui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(CellsPerRow);
  grid.SetCellSize({CellWidth, Theme::CellHeight});
  grid.SetSpacing({Theme::Gap, Theme::Gap});
  auto& list = outfits.AddComponent<OutfitItemList>();
  list.SetLayoutRectTransform(Velmora::Platform::Gui::RectTransform::Of(outfits));
  list.SetTemplate(&AddOutfitCell(templates));
  view.OutfitItemList.Set(&list);

  auto& actions = Kit::AddRow(column, "Actions", Theme::GapMedium);
  view.ShopButton.Set(&Kit::AddIconLabelButton(actions, "Shop", {"GameButton", "shop", std::nullopt},
                                               {"SHOP"}, Kit::Tone::Accent, Theme::MediumButton));
  auto& chests = Kit::AddIconLabelButton(actions, "Chests", {"GameButton", "chest", std::nullopt}, {"CHESTS"},
                                         Kit::Tone::Positive, Theme::MediumButton);
  view.ChestButton.Set(&chests);
  // The badge is a child of the chest button, so it moves and hides with it.
  auto& badge = Kit::AddSurface(chests.GameObject(), "Badge", Kit::Surface::Badge,
                                {Theme::BadgeHeight, Theme::BadgeHeight});
  Kit::Pin(badge.GameObject(), Kit::Anchor::TopRight);
  view.ChestBadgeText.Set(&Kit::AddValueText(badge.GameObject(), "Count", TextStyle::Small, Ink::Light));
  Kit::Fill(view.ChestBadgeText.Get()->GameObject());

  // Over the card until the player has come far enough.
  auto& lock = Kit::AddSurface(card, "Lock", Kit::Surface::Dim, {}).GameObject();
  // The lock comes after the column in the same card and fills it, so it covers the header with
  // its close button. That is why it has a close button of its own.
  Kit::Fill(lock);
  auto& lockColumn =
      Kit::AddColumn(lock, "Column", Theme::GapLarge, Velmora::Platform::Gui::TextAnchor::MiddleCenter);
  Kit::AddIcon(lockColumn, "Icon", {"GameButton", "lock", std::nullopt}, Theme::IconLarge);
  auto& lockText = Kit::AddValueText(lockColumn, "Text", TextStyle::Heading, Ink::Light);
  // The height is two heading lines, to match the two lines allowed below; change both together.
  Kit::SetSize(lockText.GameObject(), {Theme::PageContentWidth, 2 * Kit::LineSlot(TextStyle::Heading)});
  Kit::SetLines(lockText, 2);
  view.LockText.Set(&lockText);
  view.LockCloseButton.Set(
      &Kit::AddButton(lockColumn, "Close", {"CLOSE"}, Kit::Tone::Primary, Theme::MediumButton));
  // The outermost object of the lock, so switching it takes the dimming, icon, text and button
  // along.
  view.LockTransform = &lock;

  // Added to the root after the card, so the explanation lies over the whole page, the lock
  // included.
  auto& infoPanel =
      Kit::AddPage<UI::ViewPanel>(*root, runner, "OutfitInfoPanel", Kit::Label{"OUTFITS"}, Theme::ShortPage);
  auto& explanation =
      Kit::AddLabel(Kit::Content(infoPanel), "Text", {"OUTFIT_INFO", "Outfit"}, TextStyle::Body);
  // Room for four body lines, the same number as SetLines allows.
  Kit::SetSize(explanation.GameObject(), {Theme::PageContentWidth, 4 * Kit::LineSlot(TextStyle::Body)});
  Kit::SetLines(explanation, 4);
  view.OutfitInfoPanel.Set(&infoPanel);
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views

/*
 * Builds the super-manager page from back to front: backdrop, header band, one column of content,
 * then the info panel over it. The column stacks the status row, the two captioned grids and the
 * action row, so a grid that grows pushes down what follows. Both grids come from AddGrid, and
 * their cell patterns sit in one templates object that the info panel uses too. Each part is
 * handed to the view's matching field as soon as it is made.
 */
#include "MetaScreens/Views/SuperManagerViewBuilder.h"

#include <memory>
#include <string>

#include "MainScene/Views/Elements/ManagerIconDataListItem.h"
#include "MainScene/Views/Elements/ManagerRowBuilder.h"
#include "MetaScreens/Panels/SuperManagerInfoPanel.h"
#include "MetaScreens/Views/SuperManagerView.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/LayoutElement.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Elements::SuperManagerGridDataList;
using Elements::SuperManagerGridDataListItem;
using Velmora::Platform::SceneObject;

namespace {

// A full row is four cells and three gaps wide: with cells of 100 and gaps of 16 that is 448.
// Check this against the page width before adding a column.
constexpr int GridColumns = 4;
// A layout size left to the parts inside.
constexpr float Unset = -1;

// The player's super cash: the pill of the main view's header, without its buttons.
Scenes::Common::Elements::HeaderCurrencyItem& AddSuperCashPill(SceneObject& parent) {
  // The outer group carries the component and the pill inside carries the graphics, the same split
  // as in the points cells of the research page.
  auto& cellObject = Kit::AddGroup(parent, "SuperCash", Theme::HeaderPill);
  auto& cell = cellObject.AddComponent<Scenes::Common::Elements::HeaderCurrencyItem>();
  auto& pill = Kit::AddSurface(cellObject, "Pill", Kit::Surface::PillDark, Theme::HeaderPill);
  Kit::Fill(pill.GameObject());
  auto& icon = Kit::AddIcon(pill.GameObject(), "Icon", {"Cashes", "super"}, Theme::HeaderPill.y);
  Kit::Pin(icon.GameObject(), Kit::Anchor::Left);
  auto& amount = Kit::AddValueText(pill.GameObject(), "Amount", Kit::TextStyle::Amount, Kit::Ink::Light);
  // The left inset equals the icon's size, so the amount starts where the icon ends.
  Kit::Fill(amount.GameObject(), {.left = Theme::HeaderPill.y, .right = Theme::GapMedium});
  amount.SetAlignment(Velmora::Platform::Gui::TextAnchor::MiddleRight);
  Scenes::Common::Elements::HeaderCurrencyItem::Parts parts;
  parts.resourceBG = &pill;
  parts.resourceIcon = &icon;
  parts.resourceVolumeText = &amount;
  cell.SetParts(parts);
  return cell;
}

// Makes an empty grid and its own cell template. The name also goes into the template's name,
// giving "HiredCell" and "OthersCell", which keeps the two apart under the shared templates
// object.
SuperManagerGridDataList& AddGrid(SceneObject& parent, SceneObject& templates, const std::string& name) {
  auto& object = Kit::AddGroup(parent, name, {Theme::PageWidth, Theme::CellWidth});
  // As tall as its rows of cells.
  auto& layout = *object.GetComponent<Velmora::Platform::Gui::LayoutElement>();
  // AddGroup has fixed the height at one cell. Clearing both values lets the grid's rows decide:
  // five managers in four columns take two rows, 2 * 100 + 16 = 216 with cells of 100 and gaps of
  // 16. Left fixed, the second row would overlap the caption below.
  layout.SetMinHeight(Unset);
  layout.SetPreferredHeight(Unset);
  auto& grid = object.AddComponent<Velmora::Platform::Gui::GridLayoutGroup>();
  grid.SetCellSize({Theme::CellWidth, Theme::CellWidth});
  grid.SetSpacing({Theme::GapMedium, Theme::GapMedium});
  grid.SetConstraint(Velmora::Platform::Gui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(GridColumns);
  grid.SetChildAlignment(Velmora::Platform::Gui::TextAnchor::UpperCenter);
  auto& list = object.AddComponent<SuperManagerGridDataList>();
  // The parent column is passed, not the grid itself, because a change in the number of rows also
  // moves the captions, the other grid and the actions below it.
  list.SetLayoutRectTransform(Velmora::Platform::Gui::RectTransform::Of(parent));

  // A cell: the manager's portrait on a button, its rarity and, once owned, its level.
  auto& button =
      Kit::AddBlankButton(templates, name + "Cell", Kit::Tone::Neutral, {Theme::CellWidth, Theme::CellWidth});
  auto& face = Kit::FaceOf(button);
  // Over the face, not on it: the face gives its texts and icons the button's ink.
  auto& portrait = Scenes::MainScene::Views::Elements::AddManagerPortrait(button.GameObject(), "Portrait");
  Kit::Pin(portrait.GameObject(), Kit::Anchor::Center);
  auto& add = Kit::AddIcon(face, "Add", {"GameButton", "plus", Kit::Shapes::Glyph::Plus}, Theme::IconSmall);
  Kit::Pin(add.GameObject(), Kit::Anchor::Center);
  auto& item = button.GameObject().AddComponent<SuperManagerGridDataListItem>();
  item.SetButton(&button);
  // The plus icon is handed over as a bare rect: the item has no need of its picture, just of the
  // object to place or hide.
  item.SetParts(&portrait, Velmora::Platform::Gui::RectTransform::Of(add.GameObject()));
  list.SetTemplate(&item);
  return list;
}

}  // namespace

SuperManagerView& BuildSuperManagerView(Velmora::Platform::Scene& scene,
                                        Velmora::Platform::TweenRunner& runner) {
  auto root = scene.CreateObject("SuperManagerView");
  Kit::Fill(*root);
  Kit::MakeScreenCanvas(*root, SuperManagerView::SortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<SuperManagerView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  auto& templates = Kit::AddTemplates(*root);

  Kit::Fill(Kit::AddShape(*root, "Backdrop", Kit::Shape::Rounded, Theme::Panel, {}).GameObject());
  auto& band = Kit::AddShape(*root, "Band", Kit::Shape::Band, Theme::PanelHeader, {});
  Kit::Dock(band.GameObject(), Kit::Anchor::Top, Theme::HeaderHeight);
  auto& title =
      Kit::AddLabel(band.GameObject(), "Title", {"SUPER_MANAGERS"}, Kit::TextStyle::Title, Kit::Ink::Light);
  // The right inset is wider than the left by the size of the close button, so a long title stops
  // before it.
  Kit::Fill(title.GameObject(), {.left = Theme::PageMargin, .right = Theme::CloseButton + Theme::PageMargin});
  title.SetAlignment(Velmora::Platform::Gui::TextAnchor::MiddleLeft);
  auto& exit = Kit::AddCloseButton(band.GameObject(), "Exit");
  Kit::Pin(exit.GameObject(), Kit::Anchor::Right, {.x = Theme::SafeMargin});
  view.exitButton.Set(&exit);

  auto& content = Kit::AddColumn(*root, "Content", Theme::GapMedium);
  // The content starts a gap below the header band, which is docked to the root and takes no part
  // in this column.
  Kit::Fill(content, Kit::Insets{Theme::PageMargin, Theme::PageMargin, Theme::PageMargin,
                                 Theme::HeaderHeight + Theme::GapMedium});
  auto& status = Kit::AddRow(content, "Status", Theme::GapMedium);
  Kit::SetSize(status, {Theme::PageWidth, Theme::HeaderPill.y});
  view.SuperCashItem.Set(&AddSuperCashPill(status));
  auto& count = Kit::AddFormattedLabel(status, "HiredCount", {"HIRED"}, Kit::TextStyle::Heading);
  // The pill has a fixed size, so the count takes up the rest of the row.
  Kit::Stretches(count.GameObject());
  // The view stores the plain text, not the localizing component that AddFormattedLabel returns,
  // hence the lookup on the same object.
  view.hiredCountText.Set(count.GameObject().GetComponent<Velmora::Platform::Gui::Text>());

  Kit::AddLabel(content, "HiredCaption", {"HIRED_MANAGERS"}, Kit::TextStyle::Body, Kit::Ink::Secondary);
  view.hiredSuperManagerList.Set(&AddGrid(content, templates, "Hired"));
  Kit::AddLabel(content, "OthersCaption", {"NOT_HIRED_MANAGERS"}, Kit::TextStyle::Body, Kit::Ink::Secondary);
  view.inhiredSuperManagerList.Set(&AddGrid(content, templates, "Others"));

  auto& actions = Kit::AddRow(content, "Actions", Theme::GapMedium);
  Kit::SetSize(actions, {Theme::PageWidth, Theme::LargeButton.y});
  // Both sides use the large button's height, which makes the banner a square that fits the row
  // exactly.
  auto& banner =
      Kit::AddBlankButton(actions, "Banner", Kit::Tone::Accent, {Theme::LargeButton.y, Theme::LargeButton.y});
  auto& bannerImage =
      Kit::AddIcon(Kit::FaceOf(banner), "Image", {"Shop", "icon_item_manager_gacha"}, Theme::IconMedium);
  Kit::Pin(bannerImage.GameObject(), Kit::Anchor::Center);
  view.BannerButton.Set(&banner);
  view.BannerImage.Set(&bannerImage);
  view.gachaButton.Set(&Kit::AddButton(actions, "Gacha", {"GET_SUPER_MANAGERS"}, Kit::Tone::SuperCash));

  // Built last so that it draws over the grids and the header when it opens.
  view.superManagerInfoPanel.Set(&Panels::BuildSuperManagerInfoPanel(*root, templates, runner));
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views

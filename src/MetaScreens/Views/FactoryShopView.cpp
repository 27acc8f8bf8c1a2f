/*
 * Builds the shop screen's object tree in code and hands the pieces to FactoryShopView, which maps
 * page ids to panels, picks the canvas camera and finds the layer for popups. BuildFactoryShopView
 * drives the work: it makes the root, the scroll, the templates, the header, the tabs and the
 * chest button, and stores references to them in the view. The templates nest, so they are built
 * from the inside out: package cells go into a shelf, the shelf into a group, and the group into
 * the scroll's list. The helpers create the objects through Kit, then pass pointers to a component
 * with SetParts.
 */
#include "MetaScreens/Views/FactoryShopView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <type_traits>

#include "MetaScreens/Views/Elements/FactoryCountDownText.h"
#include "MetaScreens/Views/Elements/ShopGroupCells.h"
#include "MetaScreens/Views/Elements/ShopPackageCells.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"
#include "UI/Switchers/Switcher.h"
#include "UI/Tweening/TweenSettings.h"
#include "UI/Widgets/UICameraController.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Elements::FactoryShopCell;
using Kit::Anchor;
using Kit::Ink;
using Kit::TextStyle;
using Mintwell::ShopPackageLayoutType;
using Scenes::Common::Elements::HeaderCurrencyItem;
using Scenes::Common::Elements::HeaderCurrencyList;
using Velmora::Platform::SceneObject;
using Velmora::Platform::Gui::Vector2;

// An id outside these five gives null, so callers have to test the result. BuildFactoryShopView
// sets none of the five panels; they must be set separately before their ids lead anywhere.
UI::ViewPanel* FactoryShopView::Panel(int32_t pageId) const {
  switch (pageId) {
    case POSSIBLE_REWARDS_PANEL:
      return possibleRewardsPanel.Get();
    case PURCHASE_CONFIRM_POPUP_PANEL:
      return purchaseConfirmPopupPanel.Get();
    case DAILY_REWARD_POPUP_PANEL:
      return dailyRewardPopupPanel.Get();
    case SHOP_SUPER_MANAGER_GACHA_POPUPPANEL:
      return shopSuperManagerGachaPopupPanel.Get();
    case CHEST_PURCHASE_CONFIRM_POPUP_PANEL:
      return chestPurchaseConfirmPopupPanel.Get();
    default:
      return nullptr;
  }
}

// The base class runs first and its choice stands when there is no live camera controller.
// Otherwise the second call replaces it with the particle camera or the plain UI camera, depending
// on isParticleView. The pointer can outlast the controller, hence the IsDestroyed test.
void FactoryShopView::SwitchCanvasCameraSetting() {
  DefaultShopView::SwitchCanvasCameraSetting();
  if (uiCameraController == nullptr || uiCameraController->IsDestroyed()) return;
  UI::View::SwitchCanvasCameraSetting(isParticleView ? uiCameraController->GetParticleCamera()
                                                     : uiCameraController->GetUICamera());
}

// The lookup is by name and has to match the "Popups" group that BuildFactoryShopView adds as the
// root's last child. Without such a child, popups land directly on the view's own object.
SceneObject& FactoryShopView::PopupLayer() const {
  SceneObject* layer = GameObject().Find("Popups");
  return layer != nullptr ? *layer : GameObject();
}

// The base class reports its own references first. A reference added to the view has to be listed
// here as well, or visitors will pass it by.
void FactoryShopView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  DefaultShopView::ForEachRef(visit);
  visit(headerCurrencyList, exitButton, snapButtons, groupDataList, dailyRewardTransform, dailyRewardButton,
        currentRewardDisplay, openChestButton, chestsCountText, ShopViewMiddleAnchorPoint,
        itemPurchaseSuccessfulPopupTemplate, IAPSuccessfulPopupTemplate, itemCollectSuccessfulPopupTemplate,
        possibleRewardsPanel, purchaseConfirmPopupPanel, dailyRewardPopupPanel,
        shopSuperManagerGachaPopupPanel, chestPurchaseConfirmPopupPanel);
}

namespace {

// The shop draws over the main view and its bars, as the map does.
constexpr int SortingOrder = 2100;

// A currency's pill: its icon, the amount and the "+" that leads to the shop's offers of it.
void AddHeaderCell(SceneObject& header, int index) {
  // The outer object takes the full header height and the pill is centred in it, so the row
  // arranges the cells while the pill keeps its own size.
  auto& cellObject =
      Kit::AddGroup(header, "Cell" + std::to_string(index), {Theme::HeaderPill.x, Theme::HeaderHeight});
  auto& cell = cellObject.AddComponent<HeaderCurrencyItem>();
  HeaderCurrencyItem::Parts parts;
  auto& pill = Kit::AddSurface(cellObject, "Pill", Kit::Surface::PillDark, Theme::HeaderPill);
  Kit::Pin(pill.GameObject(), Anchor::Center);
  parts.resourceBG = &pill;
  auto& icon = Kit::AddIcon(pill.GameObject(), "Icon", {}, Theme::HeaderPill.y);
  Kit::Pin(icon.GameObject(), Anchor::Left);
  parts.resourceIcon = &icon;
  auto& amount = Kit::AddValueText(pill.GameObject(), "Amount", TextStyle::Amount, Ink::Light);
  // The insets keep the amount clear of its neighbours: the icon on the left is HeaderPill.y in
  // size, and on the right stand the plus button and its gap.
  Kit::Fill(amount.GameObject(),
            {.left = Theme::HeaderPill.y, .right = Theme::HeaderPlus + Theme::GapMedium});
  amount.SetAlignment(Velmora::Platform::Gui::TextAnchor::MiddleRight);
  parts.resourceVolumeText = &amount;
  cell.SetParts(parts);
  auto& add = Kit::AddRoundButton(pill.GameObject(), "Add", {"GameButton", "plus", Kit::Shapes::Glyph::Plus},
                                  Kit::Tone::Positive, Theme::HeaderPlus);
  Kit::Pin(add.GameObject(), Anchor::Right, {.x = Theme::Gap});
  // Button 1, the icon, is the header's second button; the shop answers only the "+".
  icon.SetRaycastTarget(true);
  auto& iconButton = icon.GameObject().AddComponent<Velmora::Platform::Gui::Button>();
  iconButton.SetTargetGraphic(&icon);
  // The order is the button's number: 0 is the plus and 1 the icon, so swapping them would change
  // which one the shop answers.
  cell.SetButtons({&add, &iconButton});
}

// The dim a cell shows while its package cannot be bought.
SceneObject& AddCellDim(SceneObject& card, Vector2 size) {
  // FinishCell calls this after the cell's content exists, which makes the dim a later child of
  // the card than the content it covers. It starts switched off.
  auto& dim = Kit::AddSurface(card, "Dim", Kit::Surface::Dim, size).GameObject();
  Kit::Fill(dim);
  dim.SetActive(false);
  return dim;
}

// "#RRGGBB", as a scene would name the colour.
std::string HtmlColor(Velmora::Platform::Gui::Color color) {
  // Clamping comes before scaling, so a channel out of range still fits in two hex digits. A value
  // of 0.5 gives 127.5, which rounds to 128 and prints as 80. Alpha is dropped.
  const auto channel = [](float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
  };
  // Seven characters and the closing zero fill this exactly; it holds only because each channel is
  // limited to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
  return text;
}

// A card with a column: the parts every package cell has, in the order the kind wants.
struct CellFrame {
  // The card receives the cell component and the dim; the column is the parent for the content.
  // Both are plain references to objects in the scene, so the frame owns nothing.
  SceneObject& card;
  SceneObject& column;
};
// The column is stretched over the card with an inset of GapMedium, so the content never touches
// the card's edge.
CellFrame AddCellFrame(SceneObject& templates, const std::string& name, Vector2 size) {
  auto& card = Kit::AddSurface(templates, name, Kit::Surface::Card, size).GameObject();
  auto& column = Kit::AddColumn(card, "Column", Theme::Gap);
  Kit::Fill(column, Theme::GapMedium);
  return {card, column};
}

// The last step for cells with prices, called once their content is built. Entry i of prices fills
// both price slot i and button i, so a button's index tells which price was tapped. The loop ends
// at the shorter of the two lists: a single price fills slot 0 and yields one button, and a price
// beyond the slots is left out together with its button. The parts are taken by value, so filling
// in the prices does not alter the caller's copy.
template <class TCell>
TCell& FinishCell(CellFrame frame, FactoryShopCell::Parts parts, std::vector<Kit::PriceButton> prices,
                  Vector2 size) {
  auto& cell = frame.card.AddComponent<TCell>();
  std::vector<Velmora::Platform::Gui::Button*> buttons;
  for (size_t i = 0; i < prices.size() && i < parts.prices.size(); ++i) {
    parts.prices[i] = &prices[i].price;
    buttons.push_back(&prices[i].button);
  }
  cell.SetParts(parts);
  cell.SetButtons(buttons);
  auto& dim = AddCellDim(frame.card, size);
  // Of the four overlay slots only the second, the dim, is used here; the others are passed as
  // null.
  cell.SetOverlays({nullptr, &dim, nullptr, nullptr});
  return cell;
}

Velmora::Platform::Gui::Text& AddCellText(SceneObject& column, const std::string& name, TextStyle style,
                                          int lines) {
  auto& text = Kit::AddValueText(column, name, style);
  Kit::SetLines(text, lines);
  return text;
}

// Three across: icon, what it grants, a line of text, one price.
Elements::GridX3ShopDataListItem& AddSmallCell(SceneObject& templates) {
  // The content goes into the column from top to bottom in the order of the calls below, so moving
  // a call moves the part on the card.
  const CellFrame frame = AddCellFrame(templates, "GridX3", Theme::ShopCellSmall);
  FactoryShopCell::Parts parts;
  parts.icon = &Kit::AddIcon(frame.column, "Icon", {}, Theme::IconLarge);
  parts.value = &Kit::AddPriceItem(frame.column, "Value", TextStyle::Body);
  auto& description = AddCellText(frame.column, "Description", TextStyle::Small, 1);
  parts.description = &description;
  // The block is the text's own object, so switching the block off hides the description and
  // nothing else.
  parts.descriptionBlock = &description.GameObject();
  const auto buy =
      Kit::AddPriceButton(frame.column, "Buy", std::nullopt, Kit::Tone::Positive, Theme::ShopCellButton);
  return FinishCell<Elements::GridX3ShopDataListItem>(frame, parts, {buy}, Theme::ShopCellSmall);
}

// Two across: title, icon, description, two prices side by side.
template <class TCell>
TCell& AddWideCell(SceneObject& templates, const std::string& name, SceneObject** tenTimes = nullptr) {
  // The wide kinds share this layout and differ in the component type, with two extras: the mark,
  // built when tenTimes is given, and the bar for the super-manager cell.
  const CellFrame frame = AddCellFrame(templates, name, Theme::ShopCellWide);
  FactoryShopCell::Parts parts;
  parts.title = &AddCellText(frame.column, "Title", TextStyle::Body, 1);
  auto& icon = Kit::AddIcon(frame.column, "Icon", {}, Theme::IconLarge);
  parts.icon = &icon;
  // The mark hangs on the icon rather than the column, so it takes no place among the stacked
  // parts. Its object is handed back through tenTimes because the parts have no field for it; a
  // caller that passes nothing gets a cell without it.
  if (tenTimes != nullptr) {
    auto& mark = Kit::AddSurface(icon.GameObject(), "X10", Kit::Surface::Badge,
                                 {Theme::BadgeWidth, Theme::BadgeHeight});
    Kit::Pin(mark.GameObject(), Anchor::TopRight);
    Kit::AddLabel(mark.GameObject(), "Text", {"X10", "Shop"}, TextStyle::Small, Ink::Light);
    *tenTimes = &mark.GameObject();
  }
  auto& description = AddCellText(frame.column, "Description", TextStyle::Small, 2);
  parts.description = &description;
  parts.descriptionBlock = &description.GameObject();
  auto& row = Kit::AddRow(frame.column, "Prices", Theme::Gap);
  const auto first =
      Kit::AddPriceButton(row, "Buy0", std::nullopt, Kit::Tone::Positive, Theme::ShopWideButton);
  const auto second =
      Kit::AddPriceButton(row, "Buy1", std::nullopt, Kit::Tone::SuperCash, Theme::ShopWideButton);
  // The order fixes the numbering: price and button 0 are the Positive one, 1 the SuperCash one.
  auto& cell = FinishCell<TCell>(frame, parts, {first, second}, Theme::ShopCellWide);
  // The branch is resolved at compile time, so gachaBar and the two colour keys need to exist on
  // this one cell type alone.
  if constexpr (std::is_same_v<TCell, Elements::GridX2SuperManagerLargeDataListItem>) {
    // A strip along the card's top in the draw's colour.
    auto& bar = Kit::AddShape(frame.card, "GachaBar", Kit::Shape::Rounded, Theme::PanelBorder,
                              {Theme::ShopCellWide.x, Theme::Lip});
    Kit::Pin(bar.GameObject(), Anchor::Top);
    cell.gachaBar.Set(&bar);
    // The keys are made from theme colours, so a change of theme carries over to the bar without
    // touching the cell.
    cell.commonGachaBarColorKey = HtmlColor(Theme::SuperCash);
    cell.rareGachaBarColorKey = HtmlColor(Theme::Accent);
  }
  return cell;
}

// Page-wide: the picture on the left, title, countdown and sticker in the middle, price at the right.
template <class TCell>
TCell& AddBannerCell(SceneObject& templates, const std::string& name, bool withTimer) {
  // The frame is put together by hand because the content runs along a row, where AddCellFrame
  // would make a column.
  auto& card = Kit::AddSurface(templates, name, Kit::Surface::Card, Theme::ShopBanner).GameObject();
  auto& row = Kit::AddRow(card, "Row", Theme::GapMedium);
  Kit::Fill(row, Theme::GapMedium);
  FactoryShopCell::Parts parts;
  parts.icon = &Kit::AddIcon(row, "Icon", {}, Theme::IconLarge);
  auto& texts = Kit::AddColumn(row, "Texts", Theme::Gap);
  Kit::SetSize(texts, {Theme::ShopCellSmall.x, Theme::ShopCellSmall.x});
  parts.title = &AddCellText(texts, "Title", TextStyle::Heading, 2);
  // These stay null for a banner without a timer. They are declared out here because
  // SetBannerParts needs them after the block that fills them.
  Velmora::Platform::Gui::Text* timerText = nullptr;
  SceneObject* timer = nullptr;
  SceneObject* sticker = nullptr;
  Velmora::Platform::Gui::Text* stickerText = nullptr;
  Elements::FactoryCountDownText* countdown = nullptr;
  if (withTimer) {
    timerText = &Kit::AddValueText(texts, "Timer", TextStyle::Small, Ink::Secondary);
    timer = &timerText->GameObject();
    // The countdown sits on the same object as the text it belongs to, so switching the timer
    // object off hides both.
    countdown = &timer->AddComponent<Elements::FactoryCountDownText>();
    stickerText = &AddCellText(texts, "Sticker", TextStyle::Small, 2);
    sticker = &stickerText->GameObject();
  }
  const auto buy = Kit::AddPriceButton(row, "Buy", std::nullopt, Kit::Tone::SuperCash, Theme::ShopCellButton);
  // The row stands in for the column so that FinishCell can be reused; it touches only the card,
  // so the difference does not matter there.
  const CellFrame frame{card, row};
  auto& cell = FinishCell<TCell>(frame, parts, {buy}, Theme::ShopBanner);
  // Only IAPBannerDataItem takes these parts. With withTimer false it would be given four nulls,
  // and for another cell type a timer would be built without the cell learning of it.
  if constexpr (std::is_same_v<TCell, Elements::IAPBannerDataItem>)
    cell.SetBannerParts(timer, countdown, sticker, stickerText);
  return cell;
}

// This kind skips FinishCell: it has no price and no dim, just one button that becomes button 0.
// The package's description is shown in the row's title text.
Elements::ShopPageSingleLineButtonDataListItem& AddLineCell(SceneObject& templates) {
  const Kit::RowParts row = Kit::AddListRow(templates, "SingleLine");
  Kit::SetSize(row.row, {Theme::PageWidth, Theme::RowHeight});
  // The row comes with an icon, but it is not handed to the cell through the parts, so its picture
  // is cleared here.
  row.icon.SetSprite(nullptr);
  auto& cell = row.row.AddComponent<Elements::ShopPageSingleLineButtonDataListItem>();
  FactoryShopCell::Parts parts;
  parts.description = &row.title;
  cell.SetParts(parts);
  auto& go = Kit::AddButton(row.actions, "Go", {"GO"}, Kit::Tone::Accent, Theme::SmallButton);
  cell.SetButtons({&go});
  return cell;
}

// A shelf: its description or its rotation countdown, then a grid per layout kind its packages use.
Elements::FactoryShopPackageLayoutGroupDataListItem& AddShelfTemplate(SceneObject& templates,
                                                                      SceneObject& cells) {
  // The shelf's own children are the two headings and the grids, while the cell templates go under
  // the separate cells object. That keeps the templates from showing up as content of the shelf.
  auto& column = Kit::AddColumn(templates, "Shelf", Theme::Gap);
  auto& shelf = column.AddComponent<Elements::FactoryShopPackageLayoutGroupDataListItem>();
  Elements::FactoryShopPackageLayoutGroupDataListItem::Parts parts;
  auto& pure = Kit::AddValueText(column, "Description", TextStyle::Small, Ink::Secondary);
  parts.pureDescription = &pure.GameObject();
  parts.pureDescriptionText = &pure;
  // Both headings are built, the plain description above and this row with a countdown. Each is
  // handed over with its object as well as its text, so either can be shown or hidden as a whole.
  auto& refresh = Kit::AddRow(column, "Refresh", Theme::Gap);
  Kit::SetSize(refresh, {Theme::PageWidth, Kit::LineSlot(TextStyle::Small)});
  parts.refreshDescription = &refresh;
  parts.refreshDescriptionText = &Kit::AddValueText(refresh, "Description", TextStyle::Small, Ink::Secondary);
  parts.refreshCountDown = &Kit::AddValueText(refresh, "CountDown", TextStyle::Small, Ink::Secondary)
                                .GameObject()
                                .AddComponent<Elements::FactoryCountDownText>();
  auto& packages = column.AddComponent<Elements::FactoryShopPackageDataList>();
  // One row per layout kind: its container's name, cell size and number of columns. The order is
  // also the order of the grids down the shelf. Each type listed needs a matching
  // SetLayoutTemplate below, and the cell size has to agree with the size that template is built
  // with. With three columns, seven packages take three rows: 3, 3 and 1.
  const struct {
    ShopPackageLayoutType type;
    const char* name;
    Vector2 cell;
    int columns;
  } grids[] = {
      {ShopPackageLayoutType::Vertical, "Line", {Theme::PageWidth, Theme::RowHeight}, 1},
      {ShopPackageLayoutType::GridX3, "GridX3", Theme::ShopCellSmall, 3},
      {ShopPackageLayoutType::GridX2SuperManagerLarge, "GridX2SuperManager", Theme::ShopCellWide, 2},
      {ShopPackageLayoutType::GridX2BoostLarge, "GridX2Boost", Theme::ShopCellWide, 2},
      {ShopPackageLayoutType::GridX2Fat, "GridX2Fat", Theme::ShopCellWide, 2},
      {ShopPackageLayoutType::SingleBanner, "SingleBanner", Theme::ShopBanner, 1},
      {ShopPackageLayoutType::BigBanner, "BigBanner", Theme::ShopBanner, 1},
  };
  for (const auto& grid : grids)
    packages.SetContainer(grid.type,
                          &Kit::AddGrid(column, grid.name, grid.cell, grid.columns).GetTransform());
  // Filled by the call below, so the mark can be passed to the cell only after that call has
  // returned.
  SceneObject* tenTimes = nullptr;
  auto& fat = AddWideCell<Elements::GridX2FatShopDataListItem>(cells, "GridX2Fat", &tenTimes);
  fat.SetTenTimesMark(tenTimes);
  packages.SetLayoutTemplate(ShopPackageLayoutType::Vertical, &AddLineCell(cells));
  auto& small = AddSmallCell(cells);
  packages.SetLayoutTemplate(ShopPackageLayoutType::GridX3, &small);
  // The small cell serves twice, for its own layout and as the list's general template.
  packages.SetTemplate(&small);
  packages.SetLayoutTemplate(
      ShopPackageLayoutType::GridX2SuperManagerLarge,
      &AddWideCell<Elements::GridX2SuperManagerLargeDataListItem>(cells, "GridX2SuperManager"));
  packages.SetLayoutTemplate(ShopPackageLayoutType::GridX2BoostLarge,
                             &AddWideCell<Elements::GridX2BoostLargeDataListItem>(cells, "GridX2Boost"));
  packages.SetLayoutTemplate(ShopPackageLayoutType::GridX2Fat, &fat);
  packages.SetLayoutTemplate(ShopPackageLayoutType::SingleBanner,
                             &AddBannerCell<Elements::IAPBannerDataItem>(cells, "SingleBanner", true));
  packages.SetLayoutTemplate(ShopPackageLayoutType::BigBanner,
                             &AddBannerCell<Elements::BigBannerShopDataItem>(cells, "BigBanner", false));
  parts.packages = &packages;
  // The parts go in last, when the headings are made and the package list has its containers and
  // templates.
  shelf.SetParts(parts);
  return shelf;
}

// A group: its title ribbon, then its shelves.
Elements::FactoryShopPackageGroupDataListItem& AddGroupTemplate(
    SceneObject& templates, Elements::FactoryShopPackageLayoutGroupDataListItem& shelf) {
  // The shelf template has to be finished before this runs, as the group's inner list is given it
  // to make its shelves from.
  auto& column = Kit::AddColumn(templates, "Group", Theme::GapMedium);
  auto& group = column.AddComponent<Elements::FactoryShopPackageGroupDataListItem>();
  auto& ribbon = Kit::AddShape(column, "Title", Kit::Shape::Rounded, Theme::PanelHeader,
                               {Theme::PageWidth, Theme::PageHeaderHeight});
  auto& name = Kit::AddValueText(ribbon.GameObject(), "Name", TextStyle::Heading, Ink::Light);
  Kit::Fill(name.GameObject());
  // The shelves under the ribbon: a list orders its items among their siblings.
  auto& shelfColumn = Kit::AddColumn(column, "Shelves", Theme::GapMedium);
  auto& shelves = shelfColumn.AddComponent<Mintwell::DefaultShopPackageLayoutGroupDataList>();
  shelves.SetTemplate(&shelf);
  group.SetParts({&ribbon, &name, &shelves});
  return group;
}

// Adds the row to the scroll's content and stores three things in the view: the whole row's
// transform, its button and its icon, which shows the current reward.
void AddDailyRewardRow(FactoryShopView& view, SceneObject& content) {
  const Kit::RowParts row = Kit::AddListRow(content, "DailyReward");
  Kit::SetSize(row.row, {Theme::PageWidth, Theme::RowHeight});
  // The words come from a localized label placed inside the title, so the title itself is left
  // without text.
  row.title.SetText("");
  Kit::AddLabel(row.title.GameObject(), "Label", {"SHOP_DAILY_REWARD", "Shop"}, TextStyle::Body);
  Kit::AddLabel(row.detail.GameObject(), "Label", {"SHOP_DAILY_REWARD_HINT", "Shop"}, TextStyle::Small,
                Ink::Secondary);
  auto& open = Kit::AddButton(row.actions, "Open", {"OPEN"}, Kit::Tone::Accent, Theme::SmallButton);
  view.dailyRewardTransform.Set(Velmora::Platform::Gui::RectTransform::Of(row.row));
  view.dailyRewardButton.Set(&open);
  view.currentRewardDisplay.Set(&row.icon);
}

// The success popups share this frame and differ only in component type and title. The icon and
// the item text start empty, to be filled for each purchase or reward.
template <class TPopup>
TPopup& AddSuccessTemplate(SceneObject& templates, const std::string& name, const Kit::Label& title) {
  const Kit::PopupParts popup = Kit::AddPopupFrame(templates, name, title, Theme::ShortPage, true);
  auto& core = Kit::AddIcon(popup.content, "Core", {}, Theme::IconLarge);
  auto& component = popup.root.template AddComponent<TPopup>();
  component.SetParts(&popup.group, popup.dimButton, &popup.title, &core);
  auto& item = Kit::AddValueText(popup.content, "Item", TextStyle::Heading);
  Kit::SetLines(item, 2);
  // The item text is not among the four parts above and has its own setter, so leaving this out
  // would give a popup that cannot name the item.
  component.SetItemText(&item);
  Kit::AddSpace(popup.content, Theme::GapMedium);
  Kit::AddLabel(popup.content, "Hint", {"TAP_TO_CONTINUE"}, TextStyle::Small, Ink::Secondary);
  return component;
}

}  // namespace

// Builds the whole screen and returns the view, which lives on the root object; the reference is
// good for as long as that object is. The group ids decide the tabs and their order, and an empty
// list gives a shop without tabs.
FactoryShopView& BuildFactoryShopView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner,
                                      const std::vector<std::string>& groupIds) {
  auto root = scene.CreateObject("FactoryShopView");
  Kit::Fill(*root);
  Kit::MakeScreenCanvas(*root, SortingOrder);
  root->AddComponent<Velmora::Platform::Gui::CanvasGroup>();
  auto& view = root->AddComponent<FactoryShopView>();
  view.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner);
  // The backdrop fills the screen and is the root's first child, so what is added after it lies on
  // top.
  Kit::Fill(Kit::AddShape(*root, "Backdrop", Kit::Shape::Rounded, Theme::SkyBottom, {}).GameObject());

  // The scroll between the snap buttons and the screen's bottom.
  const Kit::ScrollParts scroll = Kit::AddScrollColumn(*root, "Scroll", Theme::GapLarge);
  // The top inset has to follow the tab strip below: the strip starts at HeaderHeight +
  // RoundButton.y + Gap and is TabHeight high, which leaves GapLarge - Gap between it and the
  // scroll.
  Kit::Fill(scroll.scroll.GameObject(),
            Kit::Insets{Theme::PageMargin, Theme::SafeMargin, Theme::PageMargin,
                        Theme::HeaderHeight + Theme::RoundButton.y + Theme::TabHeight + Theme::GapLarge});
  view.SetScrollRect(&scroll.scroll);
  AddDailyRewardRow(view, scroll.content);
  // The list shares its object with the daily reward row, which was added before it and so
  // precedes the groups.
  auto& groups = scroll.content.AddComponent<Mintwell::DefaultShopPackageGroupDataList>();
  view.groupDataList.Set(&groups);

  auto& templates = Kit::AddTemplates(*root);
  auto& cells = Kit::AddGroup(templates, "Cells", {});
  // The shelf is made first because the group template takes it, and the group in turn becomes the
  // template of the scroll's list.
  auto& shelf = AddShelfTemplate(templates, cells);
  groups.SetTemplate(&AddGroupTemplate(templates, shelf));
  view.itemPurchaseSuccessfulPopupTemplate.Set(
      &AddSuccessTemplate<Scenes::Common::Elements::ItemPurchaseSuccessfulPopup>(
          templates, "ItemPurchaseSuccessfulPopup", {"PURCHASE_SUCCESSFUL"}));
  view.IAPSuccessfulPopupTemplate.Set(
      &AddSuccessTemplate<Scenes::Common::Elements::IAPPurchaseSuccessfulPopup>(
          templates, "IAPPurchaseSuccessfulPopup", {"PURCHASE_SUCCESSFUL"}));
  view.itemCollectSuccessfulPopupTemplate.Set(
      &AddSuccessTemplate<Scenes::Common::Elements::ItemCollectSuccessfulPopup>(
          templates, "ItemCollectSuccessfulPopup", {"REWARD_COLLECTED"}));

  // The header: stage currency and super cash.
  auto& bar = Kit::AddShape(*root, "HeaderBar", Kit::Shape::Band, Theme::HeaderBand, {});
  Kit::Dock(bar.GameObject(), Anchor::Top, Theme::HeaderHeight);
  auto& headerObject = Kit::AddRow(bar.GameObject(), "Header", Theme::Gap);
  auto& header = headerObject.AddComponent<HeaderCurrencyList>();
  for (int i = 0; i < 2; ++i) AddHeaderCell(headerObject, i);
  view.headerCurrencyList.Set(&header);

  auto& exit = Kit::AddCloseButton(*root, "Exit");
  // The exit button hangs one gap below the header. The tab strip starts a further RoundButton.y
  // down, which leaves the button a row of its own.
  Kit::Pin(exit.GameObject(), Anchor::TopRight, {Theme::SafeMargin, Theme::HeaderHeight + Theme::Gap});
  view.exitButton.Set(&exit);

  auto& strip = Kit::AddTabStrip(*root, "SnapButtons");
  Kit::Dock(strip, Anchor::Top, Theme::TabHeight, Theme::HeaderHeight + Theme::RoundButton.y + Theme::Gap);
  // Each pass adds to both lists, so the button at index i leads to the group name at index i;
  // anything that changes one list has to change the other. An id of "Chests" gets the label key
  // SHOP_GROUP_Chests, so a new group needs a text under such a key.
  for (const auto& id : groupIds) {
    auto& tab = Kit::AddTab(strip, id, {"SHOP_GROUP_" + id, "Shop"});
    view.snapButtons.emplace_back().Set(&tab);
    view.snapButtonTargetGroupNames.push_back(id);
  }

  // The way to the chests the player holds, with their count.
  auto& chest = Kit::AddRoundButton(*root, "OpenChest", {"Chests", "chest_common_closed", std::nullopt},
                                    Kit::Tone::Accent, Theme::SideButton);
  Kit::Pin(chest.GameObject(), Anchor::BottomRight, {Theme::SafeMargin, Theme::SafeMargin});
  // Width and height are both BadgeHeight, which makes the badge square.
  auto& count = Kit::AddSurface(chest.GameObject(), "Count", Kit::Surface::Badge,
                                {Theme::BadgeHeight, Theme::BadgeHeight});
  Kit::Pin(count.GameObject(), Anchor::TopRight);
  auto& countText = Kit::AddValueText(count.GameObject(), "Text", TextStyle::Small, Ink::Light);
  Kit::Fill(countText.GameObject());
  view.openChestButton.Set(&chest);
  view.chestsCountText.Set(&countText);

  // An empty object that only marks the screen's centre; Pin returns its transform, and that is
  // what the view keeps.
  auto& middle = Kit::AddGroup(*root, "MiddleAnchor", {});
  view.ShopViewMiddleAnchorPoint.Set(&Kit::Pin(middle, Anchor::Center));
  // Added last so that popups lie above the rest of the shop. PopupLayer looks this name up, so
  // the two have to change together.
  Kit::Fill(Kit::AddGroup(*root, "Popups", {}));
  return view;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views

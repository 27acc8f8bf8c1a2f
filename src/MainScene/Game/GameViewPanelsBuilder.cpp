// The flows' pages of the factory screen as a scene builds them from code: every part their
// panels read (texts, amounts, buttons, lists with their item templates), stacked in the page's
// content column. Object names are stable: tests and tools press buttons by their paths
// ("IdleIncomePanel/Card/Content/Collect").
#include <string>

#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewParts.h"
#include "MainScene/Panels/IdleIncomeAdCollectedPanel.h"
#include "MainScene/Panels/IdleIncomePanel.h"
#include "MainScene/Panels/InGameAdsBoostPanel.h"
#include "MainScene/Panels/InGameCongratulationRewardPanel.h"
#include "MainScene/Panels/InGameInventoryPanel.h"
#include "MainScene/Panels/InGameItemUseConfirmationPanel.h"
#include "MainScene/Panels/InGamePurchaseUnblockPanel.h"
#include "MainScene/Panels/InGameReincarnatedPanel.h"
#include "MainScene/Panels/InGameUnblockNewZonePanel.h"
#include "MainScene/Panels/InventoryActiveBoostItemList.h"
#include "MainScene/Panels/InventoryItemDataList.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/PriceItem.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Parts {

using Common::Elements::PriceItem;

namespace {

// For fixed wording named by a text key. Figures and sentences that a panel writes while running
// are made with Kit::AddValueText instead.
Text& AddCaption(SceneObject& content, const std::string& name, const char* key) {
  return Kit::AddLabel(content, name, {key}, TextStyle::Body, Ink::Secondary);
}

// A page that confirms spending super cash: its picture (where bought super cash flies from),
// the sentence the panel writes, the price and "Card/Content/Confirm".
template <class TPanel>
TPanel& AddSuperCashPage(SceneObject& root, Platform::TweenRunner& runner, const std::string& name,
                         const char* title, const char* confirm) {
  // The panel type must offer the four setters called below. The pages built this way share one
  // layout and differ in their type, object name, title and button text.
  auto& panel = Kit::AddPage<TPanel>(root, runner, name, Kit::Label{title}, Theme::MediumPage);
  auto& content = Kit::Content(panel);
  auto& picture = Kit::AddIcon(content, "Picture", {"Cashes", "super", std::nullopt}, Theme::IconLarge);
  panel.SetContentImage(Platform::Gui::RectTransform::Of(picture.GameObject()));
  auto& text = Kit::AddValueText(content, "Content", TextStyle::Body);
  // The panel writes this sentence later and its length is not known here, so the text is given
  // two lines.
  Kit::SetLines(text, 2);
  panel.SetContentText(&text);
  panel.SetPriceItem(&Kit::AddPriceItem(content, "Price"));
  Kit::AddSpace(content, Theme::GapMedium);
  panel.SetConfirmButton(&Kit::AddButton(content, "Confirm", {confirm}, Kit::Tone::SuperCash));
  return panel;
}

// A row of items, laid out left to right after every change of the list.
template <class TList>
TList& AddRowList(SceneObject& content, const std::string& name, float height) {
  auto& object = Kit::AddRow(content, name, Theme::Gap, TextAnchor::MiddleLeft);
  // The row is still empty when it is built and cannot take a height from its items, so the caller
  // states it.
  Kit::SetSize(object, {Theme::PageContentWidth, height});
  auto& list = object.template AddComponent<TList>();
  // The list component sits on the row it arranges, so the object that holds the items is also the
  // one laid out again.
  list.SetLayoutRectTransform(Platform::Gui::RectTransform::Of(object));
  return list;
}

// The nine multiplier badges, three to a row, laid out again after every sort.
InventoryActiveBoostItemList& AddBadgeGrid(SceneObject& content, const std::string& name) {
  constexpr int Columns = 3;
  // Nine badges in three columns make three rows, so the column count also serves as the row count
  // in this height. If a badge were 40 high and the gap 10, the grid would be 3 x 40 + 2 x 10 =
  // 140 high. A tenth badge would start a fourth row outside that size.
  auto& object = Kit::AddGroup(
      content, name, {Theme::PageContentWidth, Columns * Theme::BoostTag.y + (Columns - 1) * Theme::Gap});
  auto& grid = object.AddComponent<Platform::Gui::GridLayoutGroup>();
  grid.SetCellSize(Theme::BoostTag);
  grid.SetSpacing({Theme::Gap, Theme::Gap});
  // Fixing the column count makes the number set next mean columns, so a row wraps after its third
  // badge whatever the width.
  grid.SetConstraint(Platform::Gui::GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(Columns);
  grid.SetChildAlignment(TextAnchor::UpperCenter);
  auto& list = object.AddComponent<InventoryActiveBoostItemList>();
  list.SetLayoutRectTransform(Platform::Gui::RectTransform::Of(object));
  return list;
}

// An inventory cell: an owned item (its icon, duration and count) or the shop link, with the
// button that uses it or opens the shop.
InventoryItemDataListItem& AddInventoryCell(SceneObject& templates) {
  // The cell is made under the templates object, not inside a list. The lists receive it as the
  // pattern for their items.
  auto& cell =
      Kit::AddSurface(templates, "InventoryCell", Kit::Surface::Row, {Theme::CellWidth, Theme::CellHeight});
  auto& column = Kit::AddColumn(cell.GameObject(), "Column", Theme::Flush);
  Kit::Fill(column, Theme::Gap);
  // The item component goes on the cell's root, above the parts it refers to, so the cell and its
  // parts form one self-contained template.
  auto& item = cell.GameObject().AddComponent<InventoryItemDataListItem>();
  auto& icon = Kit::AddIcon(column, "Icon", {}, Theme::IconMedium);
  auto& description = Kit::AddValueText(column, "Description", TextStyle::Small);
  auto& remain = Kit::AddValueText(column, "Remain", TextStyle::Small, Ink::Secondary);
  // The button starts blank and gets a value text as its label, because the wording depends on
  // what the cell holds and is written by the item.
  auto& button = Kit::AddBlankButton(column, "Button", Kit::Tone::Positive, Theme::CellButton);
  auto& label = Kit::AddValueText(Kit::FaceOf(button), "Label", TextStyle::Small, Ink::Light);
  label.SetFontStyle(Text::FontStyle::Bold);
  item.SetButton(&button);
  // The kit draws the cell and its button: the item gets no pictures of its own to swap.
  item.SetParts(&description, nullptr, &icon, nullptr, &label, &remain);
  return item;
}

// A tag of the strip of running multipliers: the multiplier's icon, the time left, and a dim
// cover while none of that multiplier runs.
InventoryActiveBoostItem& AddBoostTag(SceneObject& templates) {
  auto& tag = Kit::AddSurface(templates, "BoostTag", Kit::Surface::PillDark, Theme::BoostTag);
  auto& item = tag.GameObject().AddComponent<InventoryActiveBoostItem>();
  auto& icon = Kit::AddIcon(tag.GameObject(), "Icon", {}, Theme::IconSmall);
  // The icon is pinned to the left edge and the time takes the space that remains, so the two need
  // matching insets.
  Kit::Pin(icon.GameObject(), Kit::Anchor::Left, {.x = Theme::Gap});
  auto& duration = Kit::AddValueText(tag.GameObject(), "Duration", TextStyle::Small, Ink::Light);
  // The left inset steps past the icon. With an icon 24 wide and a medium gap of 12, the text area
  // begins 36 from the tag's left edge and ends 12 from its right.
  Kit::Fill(duration.GameObject(), {.left = Theme::IconSmall + Theme::GapMedium, .right = Theme::GapMedium});
  // The cover is added after the icon and the time so that it lies over them. Made earlier, it
  // would lie beneath what it has to dim.
  auto& dim = Kit::AddShape(tag.GameObject(), "Dim", Kit::Shape::Pill, Theme::Dim, {});
  // Fill stretches the cover over the whole tag and returns the object, which the item receives so
  // that it can show or hide it.
  item.SetParts(&icon, &duration, &Kit::Fill(dim.GameObject()));
  return item;
}

// Builds the offer page and the page that follows a watched video. The reward flows fill them:
// FillIdleIncomePanel writes the first and ShowIdleCashAdAsync the second. Parts are stacked in
// the order they are added, so moving a call here moves that part on the page.
void AddIdleIncomePanels(GameView& view, SceneObject& root, Platform::TweenRunner& runner) {
  auto& idle =
      Kit::AddPage<IdleIncomePanel>(root, runner, "IdleIncomePanel", Kit::Label{"IDLE_INCOME_TITLE"});
  auto& content = Kit::Content(idle);
  idle.SetIdleTimeText(&Kit::AddValueText(content, "IdleTime", TextStyle::Heading));
  AddCaption(content, "IncomeCaption", "IDLE_INCOME_EARNED");
  idle.SetOriginIdleIncomeItem(&Kit::AddPriceItem(content, "Income", TextStyle::Title));
  auto& hints = Kit::AddValueText(content, "WatchAdHints", TextStyle::Body, Ink::Positive);
  // The hint is written by the panel and may wrap, hence the two lines.
  Kit::SetLines(hints, 2);
  idle.SetWatchAdHintsText(&hints);
  idle.SetAdsBoostButton(&Kit::AddIconLabelButton(content, "Ads", ButtonIcon("video"), {"WATCH_VIDEO"},
                                                  Kit::Tone::Accent, Theme::LargeButton));
  // The doubled-forever offer, shown while the shop sells it.
  auto& footer = Kit::AddColumn(content, "BonusFooter", Theme::Gap);
  auto& plan = Kit::AddValueText(footer, "BonusPlanHints", TextStyle::Small, Ink::Secondary);
  Kit::SetLines(plan, 2);
  // The hint and the purchase button both sit in the footer column, so hiding that one rectangle
  // removes the whole offer and leaves no stray button.
  idle.SetBonusFooter(Platform::Gui::RectTransform::Of(footer), &plan);
  idle.SetGoPurchaseBonusButton(&Kit::AddButton(footer, "Forever", {"DOUBLE_FOREVER"}, Kit::Tone::SuperCash));
  // Collecting is closing the offer: the plain amount is paid when the page closes.
  idle.SetCloseButton2(&Kit::AddButton(content, "Collect", {"COLLECT"}, Kit::Tone::Positive));
  // The controller reaches the page through this reference. While it is empty, FillIdleIncomePanel
  // returns without writing anything.
  view.idleIncomePanel.Set(&idle);

  auto& collected = Kit::AddPage<IdleIncomeAdCollectedPanel>(root, runner, "IdleIncomeAdCollectedPanel",
                                                             Kit::Label{"INCOME_DOUBLED"}, Theme::MediumPage);
  auto& collectedContent = Kit::Content(collected);
  AddCaption(collectedContent, "IncomeCaption", "IDLE_INCOME_EARNED");
  // The plain amount is shown in the quieter ink and the doubled one below in the positive ink, so
  // the eye goes to what will be paid. For plain income of 500 the two items would read 500 and
  // 1000.
  collected.SetOriginIdleIncomeItem(
      &Kit::AddPriceItem(collectedContent, "Income", TextStyle::Amount, Ink::Secondary));
  AddCaption(collectedContent, "DoubledCaption", "DOUBLED_BY_VIDEO");
  collected.SetMultipliedIdleIncomeItem(
      &Kit::AddPriceItem(collectedContent, "Doubled", TextStyle::Title, Ink::Positive));
  Kit::AddSpace(collectedContent, Theme::GapLarge);
  // The button keeps the name it has on the offer page, so both pages have the same path to it
  // below their own root.
  collected.SetCollectButton(&Kit::AddButton(collectedContent, "Collect", {"COLLECT"}, Kit::Tone::Positive));
  view.idleIncomeAdCollectedPanel.Set(&collected);
}

// Fills one parts structure as the widgets are made and hands it over at the end. A widget added
// after that call would not reach the panel.
void AddAdsBoostPanel(GameView& view, SceneObject& root, Platform::TweenRunner& runner) {
  auto& boost = Kit::AddPage<InGameAdsBoostPanel>(root, runner, "InGameAdsBoostPanel",
                                                  Kit::Label{"INCOME_BOOST"}, Theme::MediumPage);
  auto& content = Kit::Content(boost);
  InGameAdsBoostPanel::Parts parts;
  parts.multiplierText = &Kit::AddValueText(content, "Multiplier", TextStyle::Title, Ink::Positive);
  auto& description = Kit::AddValueText(content, "Description", TextStyle::Body);
  Kit::SetLines(description, 3);
  parts.adsBoostDescription = &description;
  AddCaption(content, "NextCaption", "AFTER_ONE_MORE_VIDEO");
  // This bar stands for the state after another video, and the one below for the boost that is
  // running. Their captions are what tells them apart, so each must stay directly above its own
  // bar.
  parts.nextLevelProgressBar = &Kit::AddProgressBar(content, "Next", Theme::PageContentWidth);
  AddCaption(content, "RemainingCaption", "RUNNING_NOW");
  auto& current = Kit::AddProgressBar(content, "Current", Theme::PageContentWidth);
  parts.curProgressBar = &current;
  // The remaining time has no text object of its own. It is written into the label of the current
  // bar, so restyling that label also changes the time.
  parts.remainTimeText = current.LabelText();
  parts.adsBoostButton = &Kit::AddIconLabelButton(content, "Watch", ButtonIcon("video"), {"WATCH_VIDEO"},
                                                  Kit::Tone::Accent, Theme::LargeButton);
  // All the fields have been assigned by this point, so the panel receives a complete set.
  boost.SetParts(parts);
  view.inGameAdsBoostPanel.Set(&boost);
}

// Both pages come from the same builder and share the same inner paths: the button of the second
// is "InGamePurchaseUnblockPanel/Card/Content/Confirm". A change to the shared builder therefore
// reaches both.
void AddBarrierAndNewLinePanels(GameView& view, SceneObject& root, Platform::TweenRunner& runner) {
  view.inGameUnblockNewZonePanel.Set(&AddSuperCashPage<InGameUnblockNewZonePanel>(
      root, runner, "InGameUnblockNewZonePanel", "REMOVE_NOW", "REMOVE"));
  view.inGamePurchaseUnblockPanel.Set(&AddSuperCashPage<InGamePurchaseUnblockPanel>(
      root, runner, "InGamePurchaseUnblockPanel", "NEW_LINE", "BUILD"));
}

// Builds the bag and the page that asks how many of an item to use. The cell and the tag are made
// under the templates object, apart from the page, and the lists are given pointers to them.
void AddInventoryPanels(GameView& view, SceneObject& root, SceneObject& templates,
                        Platform::TweenRunner& runner) {
  auto& inventory =
      Kit::AddPage<InGameInventoryPanel>(root, runner, "InGameInventoryPanel", Kit::Label{"BAG"});
  auto& content = Kit::Content(inventory);
  // The income multiplier now, its badge, and the time left on the boosts and the ad boost; the
  // row opens the boost overview.
  auto& header = Kit::AddRow(content, "Multiplier", Theme::GapMedium);
  // The row is as high as the small button that ends it.
  Kit::SetSize(header, {Theme::PageContentWidth, Theme::SmallButton.y});
  InGameInventoryPanel::HeaderParts headerParts;
  headerParts.boostBackgroundImage =
      &Kit::AddIcon(header, "Badge", {"Cashes", "boost2", std::nullopt}, Theme::IconMedium);
  headerParts.boostMultiplierText = &Kit::AddValueText(header, "Value", TextStyle::Title, Ink::Positive);
  // The two times share a column inside the row, so together they take one place between the
  // multiplier and the button.
  auto& times = Kit::AddColumn(header, "Times", Theme::Flush);
  headerParts.remainingTimeText = &Kit::AddValueText(times, "Remaining", TextStyle::Small, Ink::Secondary);
  headerParts.adRemainingTimeText =
      &Kit::AddValueText(times, "AdRemaining", TextStyle::Small, Ink::Secondary);
  headerParts.overviewButton =
      &Kit::AddButton(header, "Overview", {"DETAILS"}, Kit::Tone::Neutral, Theme::SmallButton);
  inventory.SetHeader(headerParts);
  // One cell template serves both item lists below, so a change to it alters the boosts and the
  // instant cash alike.
  auto& cell = AddInventoryCell(templates);
  AddCaption(content, "BoostsCaption", "BOOSTS");
  auto& boosts = AddRowList<InventoryItemDataList>(content, "Boosts", Theme::CellHeight);
  boosts.SetTemplate(&cell);
  AddCaption(content, "InstantCashCaption", "INSTANT_CASH");
  auto& instantCash = AddRowList<InventoryItemDataList>(content, "InstantCash", Theme::CellHeight);
  instantCash.SetTemplate(&cell);
  auto& tags = AddBadgeGrid(content, "ActiveBoosts");
  // The tag's template is made here, just before the grid receives it. No other list uses it.
  tags.SetTemplate(&AddBoostTag(templates));
  // The lists are told apart by position alone. The first two have the same type, so swapping them
  // would still compile and would put each kind of item under the other's caption.
  inventory.SetLists(&boosts, &instantCash, &tags);
  view.inGameInventoryPanel.Set(&inventory);

  // The overlay over the bag: the page table draws it after every page.
  auto& use = Kit::AddPage<InGameItemUseConfirmationPanel>(root, runner, "InGameItemUseConfirmationPanel",
                                                           Kit::Label{"USE_ITEM"}, Theme::ShortPage);
  auto& useContent = Kit::Content(use);
  auto& name = Kit::AddValueText(useContent, "Name", TextStyle::Heading);
  auto& owned = Kit::AddValueText(useContent, "Owned", TextStyle::Body, Ink::Secondary);
  // The row lays its children out from left to right, so decrease, quantity and increase have to
  // be created in that order.
  auto& stepper = Kit::AddRow(useContent, "Stepper", Theme::GapLarge);
  Kit::SetSize(stepper, {Theme::PageContentWidth, Theme::RoundButton.y});
  auto& decrease = Kit::AddRoundButton(
      stepper, "Decrease", {"GameButton", "minus", Kit::Shapes::Glyph::Minus}, Kit::Tone::Neutral);
  auto& quantity = Kit::AddValueText(stepper, "Quantity", TextStyle::Title);
  // The fixed width keeps the round buttons in place when the number grows, for example from 9 to
  // 10.
  Kit::SetSize(quantity.GameObject(), {Theme::SmallButton.x, Theme::RoundButton.y});
  auto& increase = Kit::AddRoundButton(stepper, "Increase", {"GameButton", "plus", Kit::Shapes::Glyph::Plus},
                                       Kit::Tone::Neutral);
  // The panel takes the quantity before the owned count, although the owned count was created
  // first. All three are plain texts, so the compiler would not notice a wrong order.
  use.SetTexts(&name, &quantity, &owned);
  // Increase is passed before decrease, the reverse of their order on the screen. The use button
  // is created inside this call, after the stepper, which places it below the stepper in the
  // column.
  use.SetButtons(&Kit::AddButton(useContent, "Use", {"USE"}, Kit::Tone::Positive), &increase, &decrease);
  view.inGameItemUseConfirmationPanel.Set(&use);
}

// Each caption is added just before the value it describes, so the page reads as pairs: the rate
// now and after prestige, then the price and the reward. Keep the two calls of a pair together
// when changing the page.
void AddPrestigePanel(GameView& view, SceneObject& root, Platform::TweenRunner& runner) {
  auto& prestige =
      Kit::AddPage<InGameReincarnatedPanel>(root, runner, "InGameReincarnatedPanel", Kit::Label{"PRESTIGE"});
  auto& content = Kit::Content(prestige);
  AddCaption(content, "RateCaption", "INCOME_MULTIPLIER");
  auto& originRate = Kit::AddValueText(content, "OriginRate", TextStyle::Amount);
  AddCaption(content, "NewRateCaption", "AFTER_PRESTIGE");
  auto& newRate = Kit::AddValueText(content, "NewRate", TextStyle::Title, Ink::Positive);
  // Both rates are plain texts told apart by position: the present rate first, the new one second.
  prestige.SetRateTexts(&originRate, &newRate);
  AddCaption(content, "CostCaption", "PRICE");
  prestige.SetCostItem(&Kit::AddPriceItem(content, "Cost"));
  AddCaption(content, "RewardCaption", "REWARD");
  // The price and the reward use price items, like the amounts on the other pages, while the rates
  // above are bare texts.
  prestige.SetRewardItem(&Kit::AddPriceItem(content, "Reward"));
  Kit::AddSpace(content, Theme::GapMedium);
  prestige.SetPrestigeButton(&Kit::AddButton(content, "Prestige", {"PRESTIGE"}, Kit::Tone::Primary));
  view.inGameReincarnatedPanel.Set(&prestige);
}

// A reward page: the reward is paid when the page hides, so its collect button only closes it.
InGameCongratulationRewardPanel& AddCongratulationPanel(SceneObject& root, Platform::TweenRunner& runner,
                                                        const std::string& name) {
  // The panel is returned and not stored in the view, because two pages are built this way. Each
  // caller sets its own reference and may add more parts first.
  auto& panel = Kit::AddPage<InGameCongratulationRewardPanel>(
      root, runner, name, Kit::Label{"CONGRATULATIONS"}, Theme::ShortPage);
  auto& content = Kit::Content(panel);
  AddCaption(content, "Caption", "YOU_GET");
  panel.SetRewardItem(&Kit::AddPriceItem(content, "Reward", TextStyle::Title));
  Kit::AddSpace(content, Theme::GapMedium);
  panel.SetCollectButton(&Kit::AddButton(content, "Collect", {"COLLECT"}, Kit::Tone::Positive));
  return panel;
}

}  // namespace

// Runs the page helpers and leaves every reference they cover set in the view. The templates
// object goes only to the inventory helper, the one that makes list items. A new page needs both
// its part-building call and its reference set, since the controller finds pages through the view.
void AddFlowPanels(GameView& view, SceneObject& root, SceneObject& templates, Platform::TweenRunner& runner) {
  AddIdleIncomePanels(view, root, runner);
  AddAdsBoostPanel(view, root, runner);
  AddBarrierAndNewLinePanels(view, root, runner);
  AddPrestigePanel(view, root, runner);
  // The settings and objectives screens are not part of the factory screen: plain pages until then.
  view.inGameSettingPanel.Set(&Kit::AddPage<UI::ViewPanel>(root, runner, "InGameSettingPanel",
                                                           Kit::Label{"SETTINGS"}, Theme::MediumPage));
  view.inGameCongratulationRewardPanel.Set(
      &AddCongratulationPanel(root, runner, "InGameCongratulationRewardPanel"));
  auto& rating = AddCongratulationPanel(root, runner, "InGameCongratulationRewardRatingPanel");
  // The rating button is added after the shared builder has finished, so it stands below the
  // collect button. The ordinary reward page does not get one.
  rating.SetRateButton(&Kit::AddButton(Kit::Content(rating), "Rate", {"RATE_US"}, Kit::Tone::Accent));
  view.inGameCongratulationRewardRatingPanel.Set(&rating);
  // This plain page also keeps a place: when an objectives builder is bound, ReplacePage reads
  // this page's index among the root's children, gives it to the new page and destroys this one.
  view.objectiveRewardPopupPanel.Set(&Kit::AddPage<UI::ViewPanel>(
      root, runner, "ObjectiveRewardPopupPanel", Kit::Label{"OBJECTIVES"}, Theme::MediumPage));
  AddInventoryPanels(view, root, templates, runner);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Parts

// The flows' pages of the factory screen as a scene builds them from code: every part their
// panels read (texts, amounts, buttons, lists with their item templates), laid out in the
// page's box. Object names are stable: tests and tools press buttons by their paths.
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

using Platform::SceneObject;
using Platform::Gui::Button;
using Platform::Gui::Image;
using Platform::Gui::RectTransform;
using Platform::Gui::Text;
using Platform::Gui::Vector2;

namespace {

constexpr Vector2 CellSize{140.0f, 170.0f};
constexpr Vector2 TagSize{130.0f, 70.0f};
constexpr Vector2 ActionButtonSize{300.0f, 90.0f};
// The centre of a box's main button, above the box's bottom edge.
constexpr Vector2 BottomButtonOffset{0.0f, 70.0f};

Text& AddCaption(SceneObject& box, const std::string& name, const std::string& text, float y, int fontSize) {
  auto& caption = AddText(box, name, {0.5f, y}, {600.0f, 44.0f}, {0.0f, 0.0f}, fontSize);
  caption.SetText(text);
  return caption;
}

// The main button of a box, along its bottom edge.
Button& AddBottomButton(SceneObject& box, const std::string& name, const std::string& label) {
  return AddButton(box, name, label, {0.5f, 0.0f}, ActionButtonSize, BottomButtonOffset);
}

// A page that shows a price and confirms paying it: "Box/Price" and "Box/Confirm".
template <class TPanel>
TPanel& AddPricePage(SceneObject& root, Platform::TweenRunner& runner, const std::string& name,
                     const std::string& title, const std::string& caption, const std::string& confirm) {
  auto& panel = AddPanel<TPanel>(root, runner, name, title);
  auto& box = Box(panel);
  AddCaption(box, "Caption", caption, 0.62f, 26);
  panel.SetPriceItem(&AddPriceItem(box, "Price", {0.5f, 0.5f}, {0.0f, 0.0f}, 40));
  panel.SetConfirmButton(&AddBottomButton(box, "Confirm", confirm));
  return panel;
}

Text& LabelOf(Button& button) { return *button.GameObject().Find("Label")->GetComponent<Text>(); }

// A row of items, laid out left to right after every change of the list.
template <class TList>
TList& AddRowList(SceneObject& box, const std::string& name, float offsetFromTop, float height) {
  auto object = box.CreateChild(name);
  auto& rect = Place(*object, {0.5f, 1.0f}, {600.0f, height}, {0.0f, -offsetFromTop});
  Stack(object->AddComponent<Platform::Gui::HorizontalLayoutGroup>(), 10.0f,
        Platform::Gui::TextAnchor::MiddleLeft);
  auto& list = object->template AddComponent<TList>();
  list.SetLayoutRectTransform(&rect);
  return list;
}

// An inventory cell: an owned item (its icon, duration and count) or the shop link, with the
// button that uses it or opens the shop.
InventoryItemDataListItem& AddInventoryCell(SceneObject& templates) {
  auto cell = templates.CreateChild("InventoryCell");
  Place(*cell, {0.5f, 0.5f}, CellSize, {0.0f, 0.0f});
  auto& background = cell->AddComponent<Image>();
  background.SetColor(RowColor);
  auto& item = cell->AddComponent<InventoryItemDataListItem>();
  auto& icon =
      AddImage(*cell, "Icon", {0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -42.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  auto& description = AddText(*cell, "Description", {0.5f, 1.0f}, {130.0f, 26.0f}, {0.0f, -88.0f}, 20);
  auto& remain = AddText(*cell, "Remain", {0.5f, 1.0f}, {130.0f, 24.0f}, {0.0f, -112.0f}, 18);
  auto& button = AddButton(*cell, "Button", "USE", {0.5f, 0.0f}, {120.0f, 40.0f}, {0.0f, 26.0f});
  auto& buttonText = LabelOf(button);
  buttonText.SetFontSize(22);
  item.SetButton(&button);
  item.SetParts(&description, &background, &icon, button.GameObject().GetComponent<Image>(), &buttonText,
                &remain);
  return item;
}

// A tag of the strip of running multipliers: the multiplier's icon, the time left, and a dim
// cover while none of that multiplier runs.
InventoryActiveBoostItem& AddBoostTag(SceneObject& templates) {
  auto tag = templates.CreateChild("BoostTag");
  Place(*tag, {0.5f, 0.5f}, TagSize, {0.0f, 0.0f});
  tag->AddComponent<Image>().SetColor(RowColor);
  auto& item = tag->AddComponent<InventoryActiveBoostItem>();
  auto& icon = AddImage(*tag, "Icon", {0.0f, 0.5f}, {44.0f, 44.0f}, {30.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  auto& duration = AddText(*tag, "Duration", {0.62f, 0.5f}, {80.0f, 60.0f}, {0.0f, 0.0f}, 18);
  auto dim = tag->CreateChild("Dim");
  auto& dimRect = Stretch(*dim);
  dim->AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.55f});
  item.SetParts(&icon, &duration, &dimRect);
  return item;
}

void AddIdleIncomePanels(GameView& view, SceneObject& root, Platform::TweenRunner& runner) {
  auto& idle = AddPanel<IdleIncomePanel>(root, runner, "IdleIncomePanel", "While you were away");
  auto& box = Box(idle);
  auto& idleTime = AddText(box, "IdleTime", {0.5f, 1.0f}, {600.0f, 44.0f}, {0.0f, -130.0f}, 30);
  idle.SetIdleTimeText(&idleTime);
  AddCaption(box, "IncomeCaption", "Your factory earned", 0.73f, 26);
  idle.SetOriginIdleIncomeItem(&AddPriceItem(box, "Income", {0.5f, 0.65f}, {0.0f, 0.0f}, 40));
  AddCaption(box, "DoubledCaption", "Double it with a video", 0.53f, 26);
  idle.SetMultipliedIdleIncomeItem(&AddPriceItem(box, "Doubled", {0.5f, 0.45f}, {0.0f, 0.0f}, 40));
  idle.SetAdsBoostButton(
      &AddButton(box, "Ads", "Watch video", {0.5f, 0.33f}, ActionButtonSize, {0.0f, 0.0f}));
  idle.SetGoPurchaseBonusButton(
      &AddButton(box, "Forever", "Double forever", {0.5f, 0.2f}, {300.0f, 70.0f}, {0.0f, 0.0f}));
  // Collecting is closing the offer: the plain amount is paid when the page closes.
  idle.SetCloseButton2(&AddBottomButton(box, "Collect", "Collect"));
  view.idleIncomePanel.Set(&idle);

  auto& collected =
      AddPanel<IdleIncomeAdCollectedPanel>(root, runner, "IdleIncomeAdCollectedPanel", "Income doubled");
  auto& collectedBox = Box(collected);
  AddCaption(collectedBox, "IncomeCaption", "Your factory earned", 0.7f, 26);
  collected.SetOriginIdleIncomeItem(&AddPriceItem(collectedBox, "Income", {0.5f, 0.62f}, {0.0f, 0.0f}, 34));
  AddCaption(collectedBox, "DoubledCaption", "Doubled by the video", 0.5f, 26);
  collected.SetMultipliedIdleIncomeItem(
      &AddPriceItem(collectedBox, "Doubled", {0.5f, 0.42f}, {0.0f, 0.0f}, 44));
  collected.SetCollectButton(&AddBottomButton(collectedBox, "Collect", "Collect"));
  view.idleIncomeAdCollectedPanel.Set(&collected);
}

void AddAdsBoostPanel(GameView& view, SceneObject& root, Platform::TweenRunner& runner) {
  auto& boost = AddPanel<InGameAdsBoostPanel>(root, runner, "InGameAdsBoostPanel", "Income boost");
  auto& box = Box(boost);
  auto& multiplier = AddCaption(box, "Multiplier", "", 0.7f, 60);
  auto& duration = AddCaption(box, "Duration", "", 0.56f, 30);
  AddCaption(box, "RemainingCaption", "Running now", 0.46f, 24);
  auto& remaining = AddCaption(box, "Remaining", "", 0.4f, 30);
  boost.SetTexts(&multiplier, &duration, &remaining);
  boost.SetAdsButton(&AddBottomButton(box, "Watch", "Watch video"));
  view.inGameAdsBoostPanel.Set(&boost);
}

void AddBarrierAndNewLinePanels(GameView& view, SceneObject& root, Platform::TweenRunner& runner) {
  view.inGameUnblockNewZonePanel.Set(&AddPricePage<InGameUnblockNewZonePanel>(
      root, runner, "InGameUnblockNewZonePanel", "Remove now", "Finish the removal at once for", "Remove"));
  view.inGamePurchaseUnblockPanel.Set(&AddPricePage<InGamePurchaseUnblockPanel>(
      root, runner, "InGamePurchaseUnblockPanel", "New line", "Build the next line for", "Build"));
}

void AddInventoryPanels(GameView& view, SceneObject& root, SceneObject& templates,
                        Platform::TweenRunner& runner) {
  auto& inventory = AddPanel<InGameInventoryPanel>(root, runner, "InGameInventoryPanel", "Bag");
  auto& box = Box(inventory);
  auto& cell = AddInventoryCell(templates);
  AddText(box, "BoostsCaption", {0.5f, 1.0f}, {600.0f, 40.0f}, {0.0f, -110.0f}, 26).SetText("Boosts");
  auto& boosts = AddRowList<InventoryItemDataList>(box, "Boosts", 215.0f, CellSize.y);
  boosts.SetTemplate(&cell);
  AddText(box, "InstantCashCaption", {0.5f, 1.0f}, {600.0f, 40.0f}, {0.0f, -330.0f}, 26)
      .SetText("Instant cash");
  auto& instantCash = AddRowList<InventoryItemDataList>(box, "InstantCash", 435.0f, CellSize.y);
  instantCash.SetTemplate(&cell);
  AddText(box, "ActiveBoostsCaption", {0.5f, 1.0f}, {600.0f, 40.0f}, {0.0f, -555.0f}, 26).SetText("Running");
  auto& tags = AddRowList<InventoryActiveBoostItemList>(box, "ActiveBoosts", 640.0f, TagSize.y);
  tags.SetTemplate(&AddBoostTag(templates));
  inventory.SetLists(&boosts, &instantCash, &tags);
  view.inGameInventoryPanel.Set(&inventory);

  // The overlay over the bag: drawn after every page, so it sits on top.
  auto& use = AddPanel<InGameItemUseConfirmationPanel>(root, runner, "InGameItemUseConfirmationPanel", "Use",
                                                       {520.0f, 460.0f});
  auto& useBox = Box(use);
  auto& name = AddCaption(useBox, "Name", "", 0.72f, 26);
  auto& owned = AddCaption(useBox, "Owned", "", 0.6f, 22);
  auto& quantity = AddText(useBox, "Quantity", {0.5f, 0.44f}, {120.0f, 70.0f}, {0.0f, 0.0f}, 40);
  use.SetTexts(&name, &quantity, &owned);
  auto& decrease = AddButton(useBox, "Decrease", "-", {0.5f, 0.44f}, {70.0f, 70.0f}, {-120.0f, 0.0f});
  auto& increase = AddButton(useBox, "Increase", "+", {0.5f, 0.44f}, {70.0f, 70.0f}, {120.0f, 0.0f});
  use.SetButtons(&AddButton(useBox, "Use", "Use", {0.5f, 0.0f}, {260.0f, 80.0f}, {0.0f, 60.0f}), &increase,
                 &decrease);
  view.inGameItemUseConfirmationPanel.Set(&use);
}

void AddPrestigePanel(GameView& view, SceneObject& root, Platform::TweenRunner& runner) {
  auto& prestige = AddPanel<InGameReincarnatedPanel>(root, runner, "InGameReincarnatedPanel", "Prestige");
  auto& box = Box(prestige);
  AddCaption(box, "RateCaption", "Income multiplier", 0.8f, 26);
  auto& originRate = AddCaption(box, "OriginRate", "", 0.72f, 40);
  AddCaption(box, "NewRateCaption", "after the prestige", 0.64f, 24);
  auto& newRate = AddCaption(box, "NewRate", "", 0.57f, 52);
  prestige.SetRateTexts(&originRate, &newRate);
  AddCaption(box, "CostCaption", "Price", 0.47f, 24);
  prestige.SetCostItem(&AddPriceItem(box, "Cost", {0.5f, 0.41f}, {0.0f, 0.0f}, 34));
  AddCaption(box, "RewardCaption", "Reward", 0.32f, 24);
  prestige.SetRewardItem(&AddPriceItem(box, "Reward", {0.5f, 0.26f}, {0.0f, 0.0f}, 34));
  prestige.SetPrestigeButton(&AddBottomButton(box, "Prestige", "Prestige"));
  view.inGameReincarnatedPanel.Set(&prestige);
}

// A reward page: the reward is paid when the page hides, so its collect button only closes it.
InGameCongratulationRewardPanel& AddCongratulationPanel(SceneObject& root, Platform::TweenRunner& runner,
                                                        const std::string& name) {
  auto& panel = AddPanel<InGameCongratulationRewardPanel>(root, runner, name, "Congratulations");
  auto& box = Box(panel);
  AddCaption(box, "Caption", "You get", 0.66f, 28);
  panel.SetRewardItem(&AddPriceItem(box, "Reward", {0.5f, 0.56f}, {0.0f, 0.0f}, 44));
  panel.SetCloseButton2(&AddBottomButton(box, "Collect", "Collect"));
  return panel;
}

}  // namespace

void AddFlowPanels(GameView& view, SceneObject& root, SceneObject& templates, Platform::TweenRunner& runner) {
  AddIdleIncomePanels(view, root, runner);
  AddAdsBoostPanel(view, root, runner);
  AddBarrierAndNewLinePanels(view, root, runner);
  AddPrestigePanel(view, root, runner);
  // The settings and objectives screens are not part of the factory screen: plain pages until then.
  view.inGameSettingPanel.Set(&AddPanel<UI::ViewPanel>(root, runner, "InGameSettingPanel", "Settings"));
  view.inGameCongratulationRewardPanel.Set(
      &AddCongratulationPanel(root, runner, "InGameCongratulationRewardPanel"));
  auto& rating = AddCongratulationPanel(root, runner, "InGameCongratulationRewardRatingPanel");
  rating.SetRateButton(
      &AddButton(Box(rating), "Rate", "Rate us", {0.5f, 0.3f}, ActionButtonSize, {0.0f, 0.0f}));
  view.inGameCongratulationRewardRatingPanel.Set(&rating);
  view.objectiveRewardPopupPanel.Set(
      &AddPanel<UI::ViewPanel>(root, runner, "ObjectiveRewardPopupPanel", "Objectives"));
  AddInventoryPanels(view, root, templates, runner);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Parts

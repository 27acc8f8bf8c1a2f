/*
 * Fills the inventory page from two independent sources. Refresh rebuilds the two item lists from
 * the owned counts, while UpdateOverview sets the header and the multiplier badges from each boost
 * overview received. Start creates one badge per entry of MULTIPLIERS and then subscribes, so the
 * parts and the overview model must be set before it runs. OnDestroy ends the subscriptions.
 */
#include "MainScene/Panels/InGameInventoryPanel.h"

#include <algorithm>
#include <cmath>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Icons/IconManager.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/Boost.h"
#include "Economy/Data/DataManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Panels/MainSceneData.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Numbers/NumberFormat.h"
#include "Platform/Time/TimeSpan.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Clock/DateTimeUtil.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace {

// Ids owned at least once that the design data knows, in the inventory's order.
template <class TData>
std::vector<std::string> Owned(const Mintwell::IntInventory* inventory, const TData& known) {
  std::vector<std::string> ids;
  if (inventory == nullptr) return ids;
  for (const std::string& id : inventory->Keys()) {
    int32_t count = 0;
    // Both checks matter: a key held with count 0 is not owned, and an id absent from the design
    // data is left out of the list.
    if (inventory->TryGetValue(id, count) && count > 0 && known.ContainsKey(id)) ids.push_back(id);
  }
  return ids;
}

// A time text of two units; empty below a millisecond.
std::string TimeText(int64_t ms) {
  // A permanent boost has a negative time, so it gives an empty text here.
  return ms < 1 ? std::string()
                : Mintwell::DateTimeUtil::ToString(
                      Platform::TimeSpan::FromMilliseconds(static_cast<double>(ms)), 2);
}

// Rebuilds the list from nothing: the shop link is added even when no item is owned, and sorting
// comes last so that it covers the link and the items together.
void Fill(InventoryItemDataList* list, const char* shopLink, const std::vector<std::string>& ids) {
  if (list == nullptr) return;
  list->Clear();
  list->Add(shopLink);
  for (const std::string& id : ids) list->Add(id);
  list->Sort();
}

}  // namespace

void InGameInventoryPanel::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
    std::shared_ptr<const Mintwell::BoostController> boostController,
    std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager) {
  dataManager_ = std::move(dataManager);
  inventoryManager_ = std::move(inventoryManager);
  boostController_ = std::move(boostController);
  playerSaveDataManager_ = std::move(playerSaveDataManager);
}

void InGameInventoryPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Mintwell::BoostController>(),
         container.TryResolve<GameSave::PlayerSaveDataManager>());
  InjectOverview(container.TryResolve<Mintwell::BoostOverview>(),
                 container.TryResolve<DeepLink::DeepLinkManager>(), container.TryResolve<IconManager>());
}

// Separate from Inject: a caller using Inject alone gets the item lists, but no overview
// subscription, no link from the overview button and no boost icon.
void InGameInventoryPanel::InjectOverview(std::shared_ptr<Mintwell::BoostOverview> boostOverview,
                                          std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager,
                                          std::shared_ptr<IconManager> iconManager) {
  boostOverview_ = std::move(boostOverview);
  deepLinkManager_ = std::move(deepLinkManager);
  iconManager_ = std::move(iconManager);
}

void InGameInventoryPanel::SetHeader(const HeaderParts& parts) {
  overviewButton_.Set(parts.overviewButton);
  boostBackgroundImage_.Set(parts.boostBackgroundImage);
  boostMultiplierText_.Set(parts.boostMultiplierText);
  remainingTimeText_.Set(parts.remainingTimeText);
  adRemainingTimeText_.Set(parts.adRemainingTimeText);
}

void InGameInventoryPanel::SetLists(InventoryItemDataList* incomeBoostItemList,
                                    InventoryItemDataList* immediatelyIncomeItemList,
                                    InventoryActiveBoostItemList* activeBoostItemList) {
  incomeBoostItemList_.Set(incomeBoostItemList);
  immediatelyIncomeItemList_.Set(immediatelyIncomeItemList);
  activeBoostItemList_.Set(activeBoostItemList);
}

void InGameInventoryPanel::Refresh() {
  // Both services are needed, otherwise the lists keep what they showed. A null inventory is
  // allowed and leaves just the shop link.
  if (!dataManager_ || !inventoryManager_) return;
  Fill(incomeBoostItemList_.Get(), InventoryItemDataListItem::ShopBoostId,
       Owned(inventoryManager_->BoostInventory().get(), *dataManager_->BoostData()));
  Fill(immediatelyIncomeItemList_.Get(), InventoryItemDataListItem::ShopInstantId,
       Owned(inventoryManager_->InstantCashItemInventory().get(), *dataManager_->InstantCashData()));
}

const std::vector<std::pair<std::string, int32_t>>& InGameInventoryPanel::MULTIPLIERS() {
  // Start makes the badges in this order, and UpdateOverview looks rows up by the same tags, so a
  // new multiplier needs only an entry here to get its badge.
  static const std::vector<std::pair<std::string, int32_t>> table = {
      {"1000x", 1000}, {"500x", 500}, {"100x", 100}, {"50x", 50}, {"20x", 20},
      {"10x", 10},     {"5x", 5},     {"4x", 4},     {"2x", 2}};
  return table;
}

// Gives the key under which UpdateOverview looks for a badge. With the tag "Boost", a multiplier
// of 20 gives "20x", which has a badge, while 3 gives "3x", which matches none and is ignored.
std::string InGameInventoryPanel::BadgeTag(const Mintwell::BoostOverview::BoostTuple& row) const {
  // Empty matches no entry of MULTIPLIERS, so the caller skips the row.
  if (!dataManager_ || row.boostId.empty()) return {};
  const auto boost = FindBoost(*dataManager_, row.boostId);
  if (!boost || !boost->Ability()) return {};
  const std::string& tag = boost->Ability()->Tag();
  // A tag from the table wins over the row's own multiplier, and the badge then shows the table's
  // number.
  for (const auto& [known, multiplier] : MULTIPLIERS())
    if (known == tag) return tag;
  // A boost whose ability is tagged by kind ("Boost") takes the badge of its multiplier.
  return Platform::NumberFormat::ToString(row.multiplier, "0.##") + "x";
}

void InGameInventoryPanel::UpdateOverview(const Mintwell::BoostOverview::IncomeTuple& income,
                                          const Mintwell::BoostOverview::IncomeTuple& adBoost,
                                          const std::vector<Mintwell::BoostOverview::BoostTuple>& boostList) {
  // A working copy of the table holding the badges not yet matched by a row; what is left after
  // the loop is switched off.
  std::map<std::string, int32_t> multipliers(MULTIPLIERS().begin(), MULTIPLIERS().end());
  if (auto* text = remainingTimeText_.Get()) text->SetText(TimeText(income.remaining));
  if (auto* text = adRemainingTimeText_.Get()) text->SetText(TimeText(adBoost.remaining));
  auto* background = boostBackgroundImage_.Get();
  // A multiplier of 1 or less changes nothing for the player, so the header then shows neither
  // number nor badge.
  if (income.multiplier > 1.0f) {
    if (auto* text = boostMultiplierText_.Get())
      text->SetText(Platform::NumberFormat::ToString(income.multiplier, "0.##") + "\u00D7");
    // The badge only when boosts run besides the ad boost.
    const bool others = income.multiplier > adBoost.multiplier;
    // With income 2 and ad boost 2 the badge is off; with income 40 and ad boost 2 something else
    // contributes, so it is on.
    if (background != nullptr) {
      background->SetEnabled(others);
      // Without an icon manager the image is still enabled and keeps the sprite it had.
      if (others && iconManager_) background->SetSprite(iconManager_->GetBoostIcon(income.multiplier));
    }
  } else {
    if (auto* text = boostMultiplierText_.Get()) text->SetText("");
    if (background != nullptr) background->SetEnabled(false);
  }
  // Before Start has made the badges, a lookup here creates an empty reference and the badge
  // updates below do nothing.
  auto& badges = static_cast<std::map<std::string, Platform::Gui::ComponentRef<InventoryActiveBoostItem>>&>(
      activeBoostItems_);
  for (const auto& row : boostList) {
    const std::string tag = BadgeTag(row);
    const auto found = multipliers.find(tag);
    if (found == multipliers.end()) continue;
    // The first row of a tag wins; a permanent row (negative time) leaves its badge inactive.
    if (auto* badge = badges[tag].Get()) badge->SetData({found->second, std::max<int64_t>(row.remaining, 0)});
    // Erasing does two jobs: a later row with the same tag finds no entry, and the loop below
    // doesn't reset the badge just set.
    multipliers.erase(found);
  }
  // These badges have no running boost in this overview; a time of 0 clears whatever an earlier
  // overview left on them.
  for (const auto& [tag, multiplier] : multipliers)
    if (auto* badge = badges[tag].Get()) badge->SetData({multiplier, 0});
  // Sorted once, after every badge has its new data, so the order never rests on a mix of old and
  // new times.
  if (auto* list = activeBoostItemList_.Get()) list->Sort();
}

void InGameInventoryPanel::Start() {
  UI::ViewPanel::Start();
  auto& badges = static_cast<std::map<std::string, Platform::Gui::ComponentRef<InventoryActiveBoostItem>>&>(
      activeBoostItems_);
  // The badges are made before the overview subscription below, so even an overview delivered
  // during Subscribe finds them. Each starts with time 0, which is inactive.
  if (auto* list = activeBoostItemList_.Get()) {
    list->Clear();
    for (const auto& [tag, multiplier] : MULTIPLIERS()) badges[tag].Set(&list->Add({multiplier, 0}));
  }
  if (auto* button = overviewButton_.Get())
    subscriptions_.Add(button->OnClick.Subscribe([this] {
      if (deepLinkManager_) deepLinkManager_->Open("boost_overview");
    }));
  // The callback holds a plain pointer to this panel, so the subscription must not outlive it;
  // OnDestroy disposes it.
  if (boostOverview_)
    subscriptions_.Add(
        boostOverview_->Overview().Subscribe([this](const Mintwell::BoostOverview::OverviewTuple& o) {
          UpdateOverview(o.income, o.adBoost, o.boostList);
        }));
}

void InGameInventoryPanel::OnDestroy() {
  // Ends the callbacks before the base class tears down, so no overview or click reaches a
  // half-destroyed panel.
  subscriptions_.Dispose();
  UI::ViewPanel::OnDestroy();
}

void InGameInventoryPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(incomeBoostItemList_, immediatelyIncomeItemList_, activeBoostItemList_, overviewButton_,
        boostBackgroundImage_, boostMultiplierText_, remainingTimeText_, adRemainingTimeText_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

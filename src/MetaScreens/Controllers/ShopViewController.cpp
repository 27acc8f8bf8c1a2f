/*
 * Builds the shop page from the packages the configuration allows and carries a tapped price
 * through to its reward. Groups, shelves and package cells are created on demand from the package
 * list and thrown away and rebuilt when visibility or availability changes. A tap is remembered as
 * the selection, quoted, confirmed where needed and paid; the purchase-finished event then drives
 * the result popup, the flight of currency and the save. The header stays frozen from the payment
 * until the last running flow or flight ends. Callbacks and coroutines share alive_, so they can
 * stop once the controller is gone.
 */
#include "MetaScreens/Controllers/ShopViewController.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Icons/IconManager.h"
#include "App/Operations/ShopOperations.h"
#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageGroupManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MetaScreens/Panels/ShopSuperManagerGachaPopupPanel.h"
#include "MetaScreens/Views/Elements/ShopGroupCells.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Gui/Button.h"
#include "Platform/Scene/SceneObject.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/SuccessPopups.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Mintwell::ShopPackageLayoutGroupDataPtr;
using Scenes::Common::Elements::BaseSuccesfulPopup;
using Scenes::Common::Elements::HeaderCurrencyItem;
using Scenes::Common::Elements::HeaderCurrencyItemData;
using Velmora::Platform::BigInteger;
using Velmora::Platform::Log;
using Velmora::Platform::Task;
using Views::FactoryShopView;
using CostPairType = CostPair::CostPairType;

namespace {

constexpr const char* kSuperCash = "super";

// Shelf ids are matched by substring, so one word covers a family of shelves: "SuperManagerGacha"
// contains "SuperManager". The match is case-sensitive, which is why the chest tests lower the id
// first.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string Lower(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes outside ASCII.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The shelves whose packages open the full-page banner instead of buying from the cell.
bool IsBannerShelf(const std::string& shelf) {
  // "ChestsSpecial" and "ResearchPointSpecial" are narrower than the ordinary shelf ids "Chests"
  // and "ResearchPoints", so those two shelves still sell from the cell.
  return Contains(shelf, "MostPopular") || Contains(shelf, "ChestsSpecial") ||
         Contains(shelf, "ResearchPointSpecial");
}

const std::string& ShelfOf(const DefaultShopPackageData& package) {
  // The function returns a reference, so the empty fallback has to be static; a local string would
  // be gone when the caller reads it.
  static const std::string none;
  return package.Asset() != nullptr ? package.Asset()->LayoutGroupId() : none;
}

// A flight's particle count for an amount: the amount up to 20, then 10 to 29.
int SimpleQuantityValue(const BigInteger& value) {
  // Keeps a flight small however large the amount is. 20 gives 20, 21 gives 1 + 10 = 11, 40 gives
  // 0 + 10 = 10 and 59 gives 19 + 10 = 29, so above 20 the count no longer grows with the amount.
  const BigInteger twenty(20);
  if (value <= twenty) return static_cast<int>(value.ToInt64());
  return static_cast<int>((value % twenty).ToInt64()) + 10;
}

std::string DefaultsValue(const Mintwell::DataManager& data, const std::string& key) {
  // A key missing from the configuration leaves the value empty. Callers count on that: an empty
  // stage id is looked up like any other, and an empty super-cash key falls back to the constant.
  std::string value;
  Mintwell::DataManagerExtensions::GetDefaultsConfig(data).TryGetValue(key, value);
  return value;
}

}  // namespace

ShopViewController::ShopViewController(Platform::DiContainer* container,
                                       Platform::Observable<Platform::Unit> frames, FactoryShopView* view,
                                       Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {
  // These six are used without a null test throughout the class, so construction fails at once
  // when one is absent. The other services are optional and have to be tested at each use.
  if (!services_.dataManager || !services_.inventoryManager || !services_.shopPackageManager ||
      !services_.layoutGroupManager || !services_.groupManager || !services_.purchases)
    throw Platform::ArgumentException("ShopViewController is missing a collaborator");
}

// Copies of the shared flag live in cell subscriptions, flight landings and suspended coroutines.
// Clearing it here tells them not to touch this object any more; they must test it before using a
// member.
ShopViewController::~ShopViewController() { *alive_ = false; }

std::string ShopViewController::Text(const std::string& key, const std::string& table) const {
  // An empty key gives an empty text without asking the table. With no text service the key itself
  // is shown, so the page still works.
  if (key.empty()) return {};
  return services_.texts ? services_.texts->Get(key, table) : key;
}

std::shared_ptr<const Platform::Sprite> ShopViewController::Icon(const std::string& name,
                                                                 const std::string& folder) const {
  return services_.icon ? services_.icon(name, folder) : nullptr;
}

// --- Building the page ---

void ShopViewController::Start() {
  // The base has to start first, because everything below is registered with its disposables. The
  // data list is built even without a live view, but then no group is registered and the page
  // stays empty.
  ViewController::Start();
  auto& disposables = Disposables();
  auto& shop = *services_.shopPackageManager;
  // Both signals can add or remove cells, so the whole list is rebuilt instead of patched.
  disposables.Add(shop.PackageVisibilityChanged.Subscribe([this](const auto&, const auto&) { Rebuild(); }));
  disposables.Add(shop.PackageAvailabilityChanged.Subscribe([this](const auto&, const auto&) { Rebuild(); }));
  disposables.Add(shop.PackagePurchaseFinished.Subscribe(
      [this](const auto&, const Mintwell::ShopPackagePurchaseEventArgs& e) {
        Platform::Forget(ShopPackageManager_PackagePurchaseFinishedAsync(e));
      }));
  SetupDataList();
  auto* view = LiveView();
  if (view != nullptr) {
    // Buttons and group names are two parallel lists paired by index. The loop stops at the
    // shorter one, so three buttons with two names wire up the first two. The name is captured by
    // value, so the handler does not depend on the view's list later.
    for (size_t i = 0; i < view->snapButtons.size() && i < view->snapButtonTargetGroupNames.size(); ++i)
      if (auto* button = view->snapButtons[i].Get())
        disposables.Add(button->OnClick.Subscribe(
            [this, name = view->snapButtonTargetGroupNames[i]] { SnapScrollRectToGroup(name); }));
  }
  SetViewPanelId();
  UpdateDailyRewardButtonVisual();
  UpdateOpenChestButtonViusal();
  if (view == nullptr) return;
  if (auto* exit = view->exitButton.Get())
    disposables.Add(exit->OnClick.Subscribe([this] {
      if (services_.deepLinkManager) services_.deepLinkManager->Open("back");
    }));
  if (auto* daily = view->dailyRewardButton.Get())
    disposables.Add(daily->OnClick.Subscribe([this] {
      GoTo(FactoryShopView::DAILY_REWARD_POPUP_PANEL, false);
      if (popups_.setDailyReward) popups_.setDailyReward();
    }));
  if (auto* chest = view->openChestButton.Get())
    disposables.Add(chest->OnClick.Subscribe([this] {
      if (services_.deepLinkManager) services_.deepLinkManager->Open("open_chest");
    }));
  if (auto* header = view->headerCurrencyList.Get()) {
    disposables.Add(header->ItemClicked.Subscribe([this](const auto&, const auto& e) {
      // Only index 0 of the clicked header item is acted on; other indices are ignored.
      if (e.Idx != 0 || !services_.deepLinkManager) return;
      Log::Information("Add Cash:" + e.Data.currencyName);
      // Goes through the deep link instead of scrolling directly. The query key is the one
      // SnapScrollRectToGroup reads, so super cash leads to its own group and other currencies
      // lead to instant cash.
      services_.deepLinkManager->Open("shop",
                                      {{FactoryShopView::GroupNameQueryKey,
                                        e.Data.currencyName == kSuperCash ? "SuperCash" : "InstantCash"}});
    }));
  }
  // Popups closed by their own close button return to the scroll (the confirmation to where it
  // was opened from).
  for (int page = FactoryShopView::POSSIBLE_REWARDS_PANEL;
       page <= FactoryShopView::CHEST_PURCHASE_CONFIRM_POPUP_PANEL; ++page) {
    auto* panel = view->Panel(page);
    // The draw popup is left out because closing it must also keep the drawn manager;
    // SetGachaPopup wires its close event for that.
    if (panel == nullptr || page == FactoryShopView::SHOP_SUPER_MANAGER_GACHA_POPUPPANEL) continue;
    disposables.Add(panel->switchOff.Subscribe([this, page](const auto&, const auto&) {
      GoTo(page == FactoryShopView::PURCHASE_CONFIRM_POPUP_PANEL ? lastPageIndex_
                                                                 : FactoryShopView::NORMAL_SHOP_VIEW,
           false);
    }));
  }
  auto& wallet = *services_.inventoryManager->Wallet();
  // An added, removed or replaced balance is reported by a separate stream, so all three are
  // needed to keep the header right. While a purchase has the header frozen, UpdateCashValue still
  // sets the data but switches its updating off again.
  disposables.Add(wallet.ObserveAdd().Subscribe([this](const auto&) { UpdateCashValue(); }));
  disposables.Add(wallet.ObserveRemove().Subscribe([this](const auto&) { UpdateCashValue(); }));
  disposables.Add(wallet.ObserveReplace().Subscribe([this](const auto&) { UpdateCashValue(); }));
  if (auto* header = view->headerCurrencyList.Get()) header->ConfirmButtonFunctionable();
  UpdateCashValue();
}

void ShopViewController::SetViewPanelId() {
  auto* view = LiveView();
  if (view == nullptr) return;
  // Gives the panels the same numbers that GoTo compares with its index. Page numbers must
  // therefore stay one unbroken range from the first to the last constant used here.
  for (int page = FactoryShopView::POSSIBLE_REWARDS_PANEL;
       page <= FactoryShopView::CHEST_PURCHASE_CONFIRM_POPUP_PANEL; ++page)
    if (auto* panel = view->Panel(page)) panel->SetPageId(page);
}

// Walks the packages, not the groups, so a group or shelf without a shown package never gets a
// cell. A package must be visible, have shelf data and belong to a group named in the settings.
// Sorting comes last, when the cells are all in place.
void ShopViewController::SetupDataList() {
  const std::string groups = services_.dataManager->shopViewSettings()
                                 ? services_.dataManager->shopViewSettings()->shopViewGroups
                                 : std::string();
  std::vector<std::string> shown;
  // Splits the comma-separated setting without trimming: "A,B" gives "A" and "B", while "A, B"
  // gives " B", which matches no group called "B". An empty setting gives one empty name.
  for (size_t start = 0;;) {
    const size_t comma = groups.find(',', start);
    shown.push_back(groups.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  for (const auto& package : services_.shopPackageManager->GetAllPackageData()) {
    if (package == nullptr || package->Asset() == nullptr) continue;
    const auto shelf = services_.layoutGroupManager->GetPackageLayoutData(package->Asset()->LayoutGroupId());
    if (!services_.shopPackageManager->IsPackageVisible(*package)) continue;
    if (shelf == nullptr || shelf->Asset == nullptr) continue;
    if (std::find(shown.begin(), shown.end(), shelf->Asset->GroupId()) == shown.end()) continue;
    AddPackage(package);
  }
  auto* view = LiveView();
  if (view == nullptr) return;
  if (auto* list = view->groupDataList.Get()) list->SortingByOrder();
  // Done after the groups are sorted, so the daily reward ends up in front of its siblings
  // whatever the order of the groups.
  if (auto* daily = view->dailyRewardTransform.Get()) daily->SetAsFirstSibling();
  for (const auto& id : layoutGroupOrder_) {
    auto* shelf = layoutGroupDict_[id];
    if (auto* cell = dynamic_cast<Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(shelf))
      if (auto* packages = cell->Packages()) packages->SortingByOrder();
  }
  if (auto found = layoutGroupDict_.find("SuperManagerGacha"); found != layoutGroupDict_.end())
    ResetGachaDailyCounts(*found->second);
}

void ShopViewController::AddPackage(const ShopPackageDataPtr& package) {
  const std::string& shelfId = package->Asset()->LayoutGroupId();
  // The shelf is created by its first package. AddLayoutGroup can give up, for example when the
  // group has no cell, so the dictionary is searched again instead of assuming success.
  if (!layoutGroupDict_.contains(shelfId))
    AddLayoutGroup(services_.layoutGroupManager->GetPackageLayoutData(shelfId));
  auto found = layoutGroupDict_.find(shelfId);
  if (found == layoutGroupDict_.end()) return;
  auto* cell = dynamic_cast<Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(found->second);
  auto* packages = cell != nullptr ? cell->Packages() : nullptr;
  if (packages == nullptr) return;
  const auto shelf = services_.layoutGroupManager->GetPackageLayoutData(shelfId);
  // SetupDataList has already dropped packages whose shelf or shelf asset is null, so both can be
  // used here. The layout type is set before the package is added.
  packages->SetLayoutType(shelf->Asset->LayoutType());
  packages->Add(package);
}

void ShopViewController::AddLayoutGroup(const ShopPackageLayoutGroupDataPtr& shelf) {
  if (shelf == nullptr || shelf->Asset == nullptr) return;
  const std::string& groupId = shelf->Asset->GroupId();
  // Creates the parents first: group, then shelf, then package. If the group cannot be made, the
  // shelf is skipped, and its packages with it.
  if (!groupDict_.contains(groupId)) AddGroup(services_.groupManager->GetPackageGroupData(groupId));
  auto found = groupDict_.find(groupId);
  if (found == groupDict_.end()) return;
  auto* group = dynamic_cast<Views::Elements::FactoryShopPackageGroupDataListItem*>(found->second);
  auto* shelves = group != nullptr ? group->Shelves() : nullptr;
  if (shelves == nullptr) return;
  auto& cell = shelves->Add(shelf);
  // The dictionary points at a cell that the list owns. The separate order vector records the
  // creation order, which Refresh and the sorting loop follow.
  layoutGroupDict_[shelf->Id] = &cell;
  layoutGroupOrder_.push_back(shelf->Id);
  auto* shelfCell = dynamic_cast<Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(&cell);
  if (shelfCell == nullptr || shelfCell->Packages() == nullptr) return;
  auto* packages = shelfCell->Packages();
  auto alive = alive_;
  // The subscription belongs to the cell, not to the controller's disposables, so rebuilding does
  // not pile up handlers for cells that are gone. The cell may outlive the controller, which is
  // why the handler tests the shared flag before using it.
  cell.KeepUntilDestroyed(packages->ShopItemClicked.Subscribe(
      [this, alive](Mintwell::ShopPackageDataList& sender, const ShopItemButtonClickedEventArgs& args) {
        if (*alive) Platform::Forget(HandleDataListItemSelectedAsync(&sender, args, false));
      }));
  cell.KeepUntilDestroyed(packages->InfoButtonClicked.Subscribe(
      [this, alive](Mintwell::ShopPackageDataList&,
                    const Mintwell::ShopPackageDataList::InfoButtonClickEvenetArgs& e) {
        if (*alive) HandleInfoButtonClicked(e.data);
      }));
}

void ShopViewController::AddGroup(const Mintwell::ShopPackageGroupDataPtr& group) {
  auto* view = LiveView();
  // Without a view nothing is registered, so AddLayoutGroup and AddPackage find no parent and
  // return quietly.
  if (group == nullptr || view == nullptr || view->groupDataList.Get() == nullptr) return;
  groupDict_[group->Id] = &view->groupDataList.Get()->Add(group);
  groupOrder_.push_back(group->Id);
}

void ShopViewController::ResetGachaDailyCounts(Mintwell::DefaultShopPackageLayoutGroupDataListItem& shelf) {
  auto* cell = dynamic_cast<Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(&shelf);
  if (cell == nullptr || cell->Packages() == nullptr) return;
  // The draw's price climbs with today's pulls while the result popup rerolls; back on the
  // scroll it starts again, except for a price with a real daily limit.
  for (auto* item : cell->Packages()->GetItems()) {
    const auto& package = item->Data();
    if (!package) continue;
    // Counts are kept per BoughtCountId, so costs sharing an id share a count. After three pulls,
    // a cost with a daily limit of 0 goes back to 0, while one with a limit of 5 keeps its 3.
    for (const auto* cost : GetPrioritizedVisibleCostList(*package))
      if (cost->DailyLimit() <= 0) package->DailyBoughtCount()[cost->BoughtCountId()] = 0;
  }
}

void ShopViewController::Show(bool show, bool immediate) {
  ViewController::Show(show, immediate);
  if (show) Refresh();
}

void ShopViewController::Refresh() {
  for (const auto& id : layoutGroupOrder_) {
    auto* shelf = layoutGroupDict_[id];
    if (pageIndex_ == FactoryShopView::NORMAL_SHOP_VIEW && id == "SuperManagerGacha")
      ResetGachaDailyCounts(*shelf);
    // Works from the inside out: packages, then their shelf, then the groups further down, so a
    // container is refreshed after its contents.
    if (auto* cell = dynamic_cast<Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(shelf))
      if (auto* packages = cell->Packages()) packages->Refresh();
    shelf->Refresh();
  }
  for (const auto& id : groupOrder_) groupDict_[id]->Refresh();
  UpdateDailyRewardButtonVisual();
  UpdateOpenChestButtonViusal();
  CheckIsShowResearchAndChestArea();
}

void ShopViewController::Rebuild() {
  if (auto* view = LiveView(); view != nullptr && view->groupDataList.Get() != nullptr)
    view->groupDataList.Get()->Clear();
  // The dictionaries hold plain pointers to cells that Clear has just removed. They must be
  // emptied before SetupDataList runs, or AddPackage would find the old shelf id and add packages
  // to a dead cell. Selected cells are not kept either: SelectedItem looks them up again by
  // package.
  groupDict_.clear();
  layoutGroupDict_.clear();
  groupOrder_.clear();
  layoutGroupOrder_.clear();
  SetupDataList();
  UpdateDailyRewardButtonVisual();
  UpdateOpenChestButtonViusal();
  CheckIsShowResearchAndChestArea();
  if (auto* view = LiveView(); view != nullptr && view->groupDataList.Get() != nullptr)
    view->groupDataList.Get()->RefreshLayout();
}

Mintwell::DefaultShopPackageGroupDataListItem* ShopViewController::Group(const std::string& id) const {
  auto found = groupDict_.find(id);
  return found != groupDict_.end() ? found->second : nullptr;
}

Mintwell::DefaultShopPackageLayoutGroupDataListItem* ShopViewController::Shelf(const std::string& id) const {
  auto found = layoutGroupDict_.find(id);
  return found != layoutGroupDict_.end() ? found->second : nullptr;
}

// --- Scrolling and pages ---

void ShopViewController::SnapScrollRectToGroup(const std::map<std::string, std::string>& queries) {
  auto found = queries.find(FactoryShopView::GroupNameQueryKey);
  // A link without the group key becomes an empty name, which refreshes the page instead of
  // scrolling.
  SnapScrollRectToGroup(found != queries.end() ? found->second : std::string());
}

void ShopViewController::SnapScrollRectToGroup(const std::string& groupName) {
  if (groupName.empty()) {
    Refresh();
    return;
  }
  auto* group = Group(groupName);
  if (group == nullptr) {
    Log::Warning("No shop group " + groupName);
    return;
  }
  SnapToTarget(Platform::Gui::RectTransform::Of(group->GameObject()));
}

void ShopViewController::SnapToDailyReward() {
  if (auto* view = LiveView()) SnapToTarget(view->dailyRewardTransform.Get());
}

void ShopViewController::SnapToTarget(Platform::Gui::RectTransform* target) {
  if (target == nullptr) return;
  if (auto* view = LiveView()) view->SnapTo(target);
}

void ShopViewController::GoTo(int index, bool /*hide*/) {
  if (auto* view = LiveView()) {
    // Opens the panel whose number equals the index and closes the rest, so at most one popup is
    // open.
    for (int page = FactoryShopView::POSSIBLE_REWARDS_PANEL;
         page <= FactoryShopView::CHEST_PURCHASE_CONFIRM_POPUP_PANEL; ++page)
      if (auto* panel = view->Panel(page)) panel->Show(index == page, false);
  }
  if (index == FactoryShopView::NORMAL_SHOP_VIEW) Refresh();
  // Remembers the page to return to. With last 0, current 2 and target 3, last becomes 2; with
  // target 2 it stays 0, so reopening the current page does not make it its own return page. A
  // negative last means nothing is remembered yet and is always replaced.
  if (lastPageIndex_ < 0 || (lastPageIndex_ != pageIndex_ && index != pageIndex_))
    lastPageIndex_ = pageIndex_;
  pageIndex_ = index;
}

// --- Group visibility, header and entry buttons ---

void ShopViewController::ShowGroup(const std::string& groupName, bool isShow) {
  if (auto* group = Group(groupName)) group->GameObject().SetActive(isShow);
  auto* view = LiveView();
  if (view == nullptr) return;
  // Counts down with an unsigned index: for three names the body sees 2, 1 and 0, and the test
  // ends the loop before the index wraps. The search stops at the last entry with this name,
  // whether or not a button exists there.
  for (size_t i = view->snapButtonTargetGroupNames.size(); i-- > 0;) {
    if (view->snapButtonTargetGroupNames[i] != groupName) continue;
    if (i < view->snapButtons.size())
      if (auto* button = view->snapButtons[i].Get()) button->GameObject().SetActive(isShow);
    break;
  }
}

void ShopViewController::CheckIsShowResearchAndChestArea() {
  // A group is unlocked when the node named in the configuration exists in the named stage and has
  // a level above 0. A missing collection, stage or node counts as locked, so incomplete data
  // hides the group. The stage is checked with ContainsKey before Item is called.
  const auto unlocked = [this](const char* stageKey, const char* nodeKey) {
    if (!services_.nodeFactoryCollection) return false;
    const std::string stage = DefaultsValue(*services_.dataManager, stageKey);
    const std::string node = DefaultsValue(*services_.dataManager, nodeKey);
    if (!services_.nodeFactoryCollection->ContainsKey(stage)) return false;
    std::shared_ptr<Mintwell::BaseNode> found;
    return services_.nodeFactoryCollection->Item(stage)->TryGetValue(node, found) && found != nullptr &&
           found->Level() > 0;
  };
  ShowGroup("Chests", unlocked("COLLECTIBLES_UNLOCK_STAGE", "COLLECTIBLES_UNLOCK_NODE"));
  ShowGroup("ResearchPoints", unlocked("RESEARCH_UNLOCK_STAGE", "RESEARCH_UNLOCK_NODE"));
}

void ShopViewController::UpdateCashValue() {
  auto* view = LiveView();
  auto* header = view != nullptr ? view->headerCurrencyList.Get() : nullptr;
  if (header == nullptr) return;
  // The active factory's currency comes first and super cash last. Without an active factory the
  // header holds super cash alone.
  std::vector<std::string> currencies;
  if (services_.nodeFactoryCollection)
    if (auto active = services_.nodeFactoryCollection->ActiveFactory(); active && active->Stage())
      currencies.push_back(active->Stage()->Currency());
  std::string superKey = DefaultsValue(*services_.dataManager, "SUPER_CASH_KEY");
  currencies.push_back(superKey.empty() ? kSuperCash : superKey);
  std::vector<HeaderCurrencyItemData> cells;
  for (const auto& currency : currencies) {
    HeaderCurrencyItemData cell;
    cell.currencyName = currency;
    // A currency the wallet does not hold leaves the value at its default, so its cell is still
    // shown.
    services_.inventoryManager->Wallet()->TryGetValue(currency, cell.resourceValue);
    cell.currencyIcon = Icon(currency, "Cashes");
    cell.currencyLabel = Icon("label_" + currency, "Cashes");
    cells.push_back(std::move(cell));
  }
  header->SetData(cells);
  // Applied again after new data, so a wallet change in the middle of a purchase does not start
  // the header counting before the flight lands.
  if (headerFrozen_) header->SetIsUpdate(false);
}

HeaderCurrencyItem* ShopViewController::GetHeaderCurrencyItem(const std::string& currencyKey) const {
  auto* view = LiveView();
  auto* header = view != nullptr ? view->headerCurrencyList.Get() : nullptr;
  return header != nullptr ? header->Item(currencyKey) : nullptr;
}

void ShopViewController::UpdateDailyRewardButtonVisual() {
  if (!services_.shopOperations) return;
  // Asks only for a quote, so drawing the button does not collect anything. If there is no reward,
  // or its item is unknown, the previous picture stays.
  const auto quote = services_.shopOperations->QuoteDailyRewardCollect();
  if (quote.rewards.empty() || quote.rewards.front() == nullptr) {
    Log::Information("Current Daily Reward Not Found !! in ShopViewController");
    return;
  }
  const auto& items = *services_.dataManager->ShopPackageItemData();
  if (!items.ContainsKey(quote.rewards.front()->Reward())) return;
  auto* view = LiveView();
  if (auto* display = view != nullptr ? view->currentRewardDisplay.Get() : nullptr)
    display->SetSprite(Icon(items.Item(quote.rewards.front()->Reward())->RefId(), "DailyReward"));
}

void ShopViewController::UpdateOpenChestButtonViusal() {
  int64_t count = 0;
  // Adds the held counts over all chest ids: 2 of one and 3 of another show 5. A total of 0 hides
  // the button.
  for (const auto& [id, held] : *services_.inventoryManager->ChestInventory()) count += held;
  auto* view = LiveView();
  if (view == nullptr) return;
  if (auto* button = view->openChestButton.Get()) button->GameObject().SetActive(count > 0);
  if (auto* text = view->chestsCountText.Get()) text->SetText(std::to_string(count));
}

// --- Prices ---

Mintwell::ShopPackageCostList ShopViewController::GetPrioritizedVisibleCostList(
    const DefaultShopPackageData& package) const {
  return services_.shopPackageManager->GetPriorityVisibleCostList(package);
}

std::optional<CostPair> ShopViewController::GetPackageCostPair(const DefaultShopPackageData& package,
                                                               const DefaultShopPackageCost& cost,
                                                               bool useDailyBoughtForLevelTable) const {
  // Turns a cost into what a price label shows. A currency cost takes its amount from the package
  // manager, which may depend on today's purchases; a video ad shows the free text instead of a
  // number. Other cost types have no label, and callers must handle the empty result.
  if (cost.Type() == "Currency")
    return CostPair(
        CostPairType::volumeWithIcon, cost.Id(),
        services_.shopPackageManager->GetPackageCostValue(package, cost, useDailyBoughtForLevelTable));
  if (cost.Type() == "VideoAd")
    return CostPair(CostPairType::volumeWithIcon, "VideoAd", Text("FREE", "Common"));
  return std::nullopt;
}

Task<bool> ShopViewController::PurchasePackageAsync(std::string id, int costIndex) {
  // The dim stays up while the purchase runs, and goes whichever way it ends.
  struct DimGuard {
    // The guard holds its own copy of the callback, so the dim can be lifted even if the
    // controller is destroyed while the purchase is suspended.
    std::function<void(bool)> dim;
    explicit DimGuard(std::function<void(bool)> d) : dim(std::move(d)) {
      if (dim) dim(true);
    }
    ~DimGuard() {
      if (dim) dim(false);
    }
  } guard(services_.dim);
  const auto package = services_.shopPackageManager->GetPackageData(id);
  // Unknown packages and those with a special package id are refused before any payment is tried.
  if (package == nullptr || package->Asset() == nullptr || !package->Asset()->specialPackageId.empty())
    co_return false;
  // The flag and the purchase service are copied into the coroutine because this object may be
  // destroyed during the wait. After that, the method may only report whether the purchase
  // succeeded, without touching members.
  const auto alive = alive_;
  const auto purchases = services_.purchases;
  const auto outcome = co_await purchases->PurchaseAsync(std::move(id), costIndex);
  if (!*alive) co_return outcome.Bought();
  if (!outcome.items || outcome.items->empty()) co_return false;
  for (const auto& item : *outcome.items) {
    // A boost is used at once only if it is really held, known to the data and its first ability
    // has no positive duration. A duration of 0 counts as permanent; one of 60 stays in the
    // inventory.
    if (item.type != "Boost" || !services_.boostController) continue;
    int32_t held = 0;
    if (!services_.inventoryManager->BoostInventory()->TryGetValue(item.refId, held) || held <= 0) continue;
    const auto& boosts = *services_.dataManager->BoostData();
    if (!boosts.ContainsKey(item.refId)) continue;
    const auto& ability = boosts.Item(item.refId)->Ability();
    if (ability == nullptr || ability->Count() == 0) continue;
    const auto first = ability->Item(0);
    // A permanent boost bought outside the package list works at once.
    if (first != nullptr && first->Duration() <= 0) services_.boostController->UseBoost(item.refId);
  }
  // The purchase-finished handler returns early while the page is hidden and so does not save.
  // This save covers purchases made from elsewhere. The manager is copied to keep it alive during
  // the wait.
  if (!IsShowing() && services_.playerSaveDataManager) {
    const auto saves = services_.playerSaveDataManager;
    co_await saves->WritePlayerSaveAsync(true);
  }
  co_return true;
}

std::optional<CostPair> ShopViewController::FirstCostPair(const DefaultShopPackageData& package) const {
  // The list is already in priority order, so the first entry is the price to show. A package with
  // no visible price gives an empty result, and the banner has to cope with that.
  const auto offered = GetPrioritizedVisibleCostList(package);
  if (offered.empty()) return std::nullopt;
  return GetPackageCostPair(package, *offered.front(), false);
}

Task<bool> ShopViewController::SendDataToIAPBannerFullPagePanelAsync(const DefaultShopPackageData& package) {
  if (!popups_.banner) co_return false;
  const auto pair = FirstCostPair(package);
  // Copied before the wait, so the function being run stays alive even if the popups' callbacks
  // are replaced or destroyed meanwhile.
  const auto banner = popups_.banner;
  co_return co_await banner(package, pair);
}

void ShopViewController::SendDataToIAPBannerFullPagePanel(ShopPackageDataPtr packageData) {
  if (packageData == nullptr || packageData->Asset() == nullptr) {
    Log::Warning("No shop package for the banner");
    return;
  }
  if (popups_.fillBanner) popups_.fillBanner(packageData, FirstCostPair(*packageData));
}

// --- Purchases ---

Mintwell::DefaultShopPackageDataListItem* ShopViewController::SelectedItem() const {
  if (selectedPackage_ == nullptr) return nullptr;
  auto* shelf = dynamic_cast<Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(
      Shelf(ShelfOf(*selectedPackage_)));
  if (shelf == nullptr || shelf->Packages() == nullptr) return nullptr;
  // Finds the cell by its package, not by the pointer from the tap, because a rebuild replaces
  // cells. A null result is normal when the package is no longer shown; flights then start from
  // the middle of the view.
  for (auto* cell : shelf->Packages()->GetItems())
    if (cell->Data() == selectedPackage_ && !cell->GameObject().IsDestroyed()) return cell;
  return nullptr;
}

const DefaultShopPackageCost* ShopViewController::SelectedOption() const {
  if (selectedPackage_ == nullptr || !selectedPackageArgs_) return nullptr;
  // The remembered index refers to the prioritized visible costs, and that list may have changed
  // since the tap. The range is therefore checked against a fresh list.
  const auto offered = GetPrioritizedVisibleCostList(*selectedPackage_);
  const int idx = selectedPackageArgs_->Idx;
  return idx >= 0 && static_cast<size_t>(idx) < offered.size() ? offered[static_cast<size_t>(idx)] : nullptr;
}

Task<void> ShopViewController::HandleDataListItemSelectedAsync(Mintwell::ShopPackageDataList* sender,
                                                               ShopItemButtonClickedEventArgs args,
                                                               bool isRecoll) {
  if (args.shopPackageItem == nullptr || !args.shopPackageItem->Data()) co_return;
  // The selection is stored before any early return, because the confirmation buttons, the reroll
  // and the finished handler all read it later instead of receiving the package themselves.
  selectedItemSender_ = sender;
  selectedPackageArgs_ = args;
  selectedPackage_ = args.shopPackageItem->Data();
  // A local shared pointer keeps the package, and the asset reference taken from it, valid across
  // the waits even if another tap changes the selection.
  const ShopPackageDataPtr package = selectedPackage_;
  const auto& asset = *package->Asset();
  if (asset.Id() == "SuperManagerPageDirectButton") {
    Log::Information("Click Super Manager Page Direct Button !");
    if (services_.deepLinkManager) services_.deepLinkManager->Open("super_manager");
    co_return;
  }
  // This test has to come before the chest handling: "ChestsSpecial" also contains "Chests" and
  // would otherwise open the chest confirmation.
  if (IsBannerShelf(asset.LayoutGroupId())) {
    Log::Information("Clicked Most Popular Item");
    co_await SendDataToIAPBannerFullPagePanelAsync(*package);
    co_return;
  }
  // A draw is kept or rerolled on its result popup: without one the draw is not sold.
  if (Contains(asset.LayoutGroupId(), "SuperManager") && !popups_.setGacha) {
    Log::Warning("No super-manager draw result popup");
    co_return;
  }
  const auto offered = GetPrioritizedVisibleCostList(*package);
  if (args.Idx < 0 || static_cast<size_t>(args.Idx) >= offered.size()) co_return;
  const DefaultShopPackageCost& option = *offered[static_cast<size_t>(args.Idx)];
  // A reroll keeps the cost chosen by the original tap.
  if (!isRecoll) selectedCost_ = &option;
  // The quote checks the purchase without paying. Too little currency or a sold-out price is told
  // to the player, other refusals end quietly, and no refusal leads on to confirmation or payment.
  const auto quote = services_.purchases->QuotePurchase(asset.Id(), args.Idx);
  const bool shortOrSoldOut =
      quote.refusal && (quote.refusal->reason == Operations::RefusalReason::NotEnoughCurrency ||
                        quote.refusal->reason == Operations::RefusalReason::SoldOut);
  if (quote.refusal && !shortOrSoldOut) {
    // Hidden, unpriced or unknown: nothing to buy and nothing to tell.
    if (quote.refusal->IsLogged()) Log::Information(quote.refusal->message.key);
    co_return;
  }
  if (!quote.refusal) {
    auto* view = LiveView();
    // Only super cash is confirmed. A video ad or another currency is bought straight from the
    // cell.
    const bool confirm = option.Type() == "Currency" && option.Id() == kSuperCash;
    if (confirm && Contains(Lower(asset.LayoutGroupId()), "chests") && popups_.setChestId) {
      GoTo(FactoryShopView::CHEST_PURCHASE_CONFIRM_POPUP_PANEL, false);
      popups_.setChestId(asset.Id());
    } else if (confirm && popups_.setPurchaseConfirm && view != nullptr &&
               view->Panel(FactoryShopView::PURCHASE_CONFIRM_POPUP_PANEL) != nullptr &&
               !Contains(Lower(asset.LayoutGroupId()), "chests")) {
      GoTo(FactoryShopView::PURCHASE_CONFIRM_POPUP_PANEL, false);
      popups_.setPurchaseConfirm(*package, option);
    } else {
      // Without its confirmation on the page a super-cash price is bought at once.
      co_await HandlePackagePurchaseAsync(package, args.Idx);
    }
    co_return;
  }
  // Too little super cash offers the prompt first, and the not-enough message follows if that
  // fails. Other currencies have no prompt and get the message directly.
  if (option.Id() == kSuperCash)
    PopGetSuperCashDialog(option, {}, [this, &option] { DisplayCostNotEnoughMessage(option); });
  else
    DisplayCostNotEnoughMessage(option);
}

Task<void> ShopViewController::HandlePackagePurchaseAsync(ShopPackageDataPtr package, int costIndex) {
  if (package == nullptr || package->Asset() == nullptr) co_return;
  // Frozen before the payment, because the wallet changes during it. Otherwise the header would
  // show the new balance before the popup and the flight.
  FreezeHeader(true);
  // The research cells hold their old amount as well; the landing of the research flight switches
  // them on again.
  if (ShelfOf(*package) == "ResearchPoints") OnOffResearchPointPackageCurrencyDisplay(false);
  const std::string special = package->Asset()->specialPackageId;
  if (!special.empty()) {
    HandleSpecialPackageOnClick(special);
    EndFlow();
    co_return;
  }
  const auto alive = alive_;
  const auto purchases = services_.purchases;
  // Waits for the purchase itself. The finished event may have started a flow or flight of its own
  // by then, which EndFlow takes into account.
  co_await purchases->PurchaseAsync(package->Id(), costIndex);
  if (!*alive) co_return;
  // A refusal before the payment raises no finished event: the flow ends here.
  EndFlow();
}

void ShopViewController::HandleSpecialPackageOnClick(const std::string& /*specialPackageId*/) {}

void ShopViewController::HandleInfoButtonClicked(const ShopPackageDataPtr& package) {
  if (package == nullptr || package->Asset() == nullptr) return;
  // An info tap on a banner shelf opens the banner, as a tap on its price does. It does not change
  // the selection, so a later failure may find no selected option.
  if (IsBannerShelf(ShelfOf(*package))) {
    Log::Information("Clicked Most Popular Item Info");
    Platform::Forget(SendDataToIAPBannerFullPagePanelAsync(*package));
    return;
  }
  GoTo(FactoryShopView::POSSIBLE_REWARDS_PANEL, false);
  if (popups_.setPossibleRewards) popups_.setPossibleRewards(*package);
}

void ShopViewController::FreezeHeader(bool frozen) {
  // The flag is set first because UpdateCashValue reads it. On thawing, the header is filled again
  // from the wallet, which brings in the changes made while it was frozen.
  headerFrozen_ = frozen;
  auto* view = LiveView();
  if (auto* header = view != nullptr ? view->headerCurrencyList.Get() : nullptr) header->SetIsUpdate(!frozen);
  if (!frozen) UpdateCashValue();
}

void ShopViewController::EndFlow() {
  // Flows wait on popups and flights wait on landings, and either may finish last. With one flow
  // and no flight the header stays frozen; when both counts are 0 it thaws.
  if (flowsRunning_ == 0 && flightsRunning_ == 0) FreezeHeader(false);
}

void ShopViewController::OnOffResearchPointPackageCurrencyDisplay(bool isOn) {
  auto* shelf =
      dynamic_cast<Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(Shelf("ResearchPoints"));
  if (shelf == nullptr || shelf->Packages() == nullptr) return;
  for (auto* cell : shelf->Packages()->GetItems()) cell->SetIsRefreshCurrencyDisplay(isOn);
}

void ShopViewController::PlayPurchaseSound() {
  auto* view = LiveView();
  if (services_.audioManager && view != nullptr && !view->onPurchaseAudioClipName.empty())
    services_.audioManager->PlaySFX(view->onPurchaseAudioClipName, nullptr, false);
}

void ShopViewController::WriteSave(bool immediate) {
  if (!services_.playerSaveDataManager) return;
  // The immediate form writes before returning; the other starts an asynchronous write and does
  // not wait for it.
  if (immediate)
    services_.playerSaveDataManager->WritePlayerSave();
  else
    Platform::Forget(services_.playerSaveDataManager->WritePlayerSaveAsync(false));
}

Task<void> ShopViewController::ShowResultPopupAsync(BaseSuccesfulPopup* popupTemplate,
                                                    const std::function<void(BaseSuccesfulPopup&)>& fill) {
  // With no template or no popup service this completes at once, so the caller goes on with the
  // effect and the save as if the popup had been closed.
  if (popupTemplate == nullptr || !services_.showPopup) co_return;
  const auto show = services_.showPopup;
  co_await show(*popupTemplate, fill);
}

Task<void> ShopViewController::ShopPackageManager_PackagePurchaseFinishedAsync(
    Mintwell::ShopPackagePurchaseEventArgs e) {
  // The event is taken by value because the handler goes on after the sender has returned. A
  // hidden page ignores it and leaves the save to PurchasePackageAsync.
  if (!IsShowing() || e.shopPackage == nullptr || e.shopPackage->Asset() == nullptr) co_return;
  const auto alive = alive_;
  // Counted before the first wait, so the EndFlow of HandlePackagePurchaseAsync cannot thaw the
  // header while a result popup is open. Exceptions are caught below, so the matching decrement is
  // reached unless the controller is gone.
  ++flowsRunning_;
  bool collectEffect = false;
  try {
    if (!e.success) {
      using Reason = Mintwell::ShopPackagePurchaseFailReason;
      switch (e.failReason) {
        case Reason::PackageNotVisible:
          Log::Information("Package is not Visible");
          break;
        case Reason::PackageNotAvailable:
          Log::Information("Package is not Available");
          break;
        case Reason::VideoAdNotCompleted:
          Log::Information("Video Ad is not completed");
          break;
        default: {
          Log::Information(e.failReason == Reason::PackageNotAffordable
                               ? "Package is not Affordable"
                               : "Log : Purchase Cost not enough !!!!");
          // A failure while nothing is selected (a purchase from the banner an info button opened)
          // has no price to tell about.
          if (const auto* option = SelectedOption()) {
            // Here the prompt gets no follow-up actions, so declining it shows no extra message,
            // unlike the path from a tap.
            if (option->Id() == kSuperCash)
              PopGetSuperCashDialog(*option, {}, {});
            else
              DisplayCostNotEnoughMessage(*option);
          }
          break;
        }
      }
    } else {
      PlayPurchaseSound();
      const DefaultShopPackageData& package = *e.shopPackage;
      const std::string& shelf = ShelfOf(package);
      // The conditional produces a temporary, and binding it to a const reference extends its life
      // to the end of this branch. The items therefore stay valid across the popups, and a missing
      // list reads as empty.
      const auto& items =
          e.purchaseResultItems ? *e.purchaseResultItems : Mintwell::ShopPackagePurchaseResultItems{};
      auto* view = LiveView();
      if (IsBannerShelf(shelf)) {
        if (!items.empty() && view != nullptr) {
          const std::string name = Text(package.Asset()->DisplayName(), "Shop");
          // Named: GCC 12 destroys a lambda temporary of a co_await expression twice.
          std::function<void(BaseSuccesfulPopup&)> fill = [name](BaseSuccesfulPopup& popup) {
            if (auto* named = dynamic_cast<Scenes::Common::Elements::NamedItemSuccessfulPopup*>(&popup))
              named->SetData(name);
          };
          co_await ShowResultPopupAsync(view->IAPSuccessfulPopupTemplate.Get(), fill);
          if (!*alive) co_return;
          Refresh();
          GoTo(FactoryShopView::NORMAL_SHOP_VIEW, false);
        }
        WriteSave(true);
      } else if (Contains(shelf, "SuperManager")) {
        if (!items.empty() && popups_.setGacha && selectedPackage_ != nullptr) {
          const auto offered = GetPrioritizedVisibleCostList(*selectedPackage_);
          // The popup gets the drawn manager and the price of the next draw before its page is
          // opened. The manager is handed over later, when the popup is accepted or closed.
          popups_.setGacha(items.front().refId, selectedPackage_,
                           offered.empty() ? nullptr : offered.front());
          GoTo(FactoryShopView::SHOP_SUPER_MANAGER_GACHA_POPUPPANEL, false);
        }
        WriteSave(true);
      } else if (!items.empty()) {
        bool rebuild = false;
        for (const auto& entry : ResultEntries(package, items)) {
          // A purchase made through the get-super-cash prompt leaves the current page open, so the
          // player can go on with what they were buying.
          if (!purchaseByGetSuperCashDialog_) GoTo(FactoryShopView::NORMAL_SHOP_VIEW, false);
          if (view != nullptr) {
            // Named for the same reason as the banner's fill function above. The entry is captured
            // by value, so the popup does not depend on the loop variable.
            std::function<void(BaseSuccesfulPopup&)> fill = [entry](BaseSuccesfulPopup& popup) {
              if (auto* item = dynamic_cast<Scenes::Common::Elements::ItemPurchaseSuccessfulPopup*>(&popup))
                item->SetData(entry.icon, entry.text, entry.type);
              else if (auto* named =
                           dynamic_cast<Scenes::Common::Elements::NamedItemSuccessfulPopup*>(&popup))
                named->SetData(entry.text);
            };
            // An entry with an icon uses the item popup, one without falls back to the name-only
            // popup; the fill function accepts either kind.
            auto* popupTemplate =
                entry.icon ? static_cast<BaseSuccesfulPopup*>(view->itemPurchaseSuccessfulPopupTemplate.Get())
                           : view->IAPSuccessfulPopupTemplate.Get();
            co_await ShowResultPopupAsync(popupTemplate, fill);
          }
          if (!*alive) co_return;
          // The compound assignment does not short-circuit, so the effect runs for each entry even
          // after an earlier one has returned true.
          collectEffect |= PlayEntryEffect(package, entry, rebuild);
        }
        if (rebuild) Refresh();
        WriteSave(true);
      } else {
        WriteSave(true);
      }
    }
  } catch (const std::exception& error) {
    Log::Error(std::string("Shop purchase finished: ") + error.what());
  }
  if (!*alive) co_return;
  --flowsRunning_;
  // When a flight is to thaw the header on landing, ending the flow here is left to it.
  if (!collectEffect) EndFlow();
}

std::vector<ShopViewController::ResultEntry> ShopViewController::ResultEntries(
    const DefaultShopPackageData& package, const Mintwell::ShopPackagePurchaseResultItems& items) const {
  std::vector<ResultEntry> entries;
  const std::string& shelf = ShelfOf(package);
  const auto& catalogue = *services_.dataManager->ShopPackageItemData();
  for (const auto& item : items) {
    // Items missing from the catalogue are skipped, since neither amount nor text can be found for
    // them.
    if (!catalogue.ContainsKey(item.id)) continue;
    const auto& asset = *catalogue.Item(item.id);
    // The shelf decides which icon folder and text table apply. A shelf not named below leaves
    // icon and text empty, so its items all merge into a single entry.
    ResultEntry entry{nullptr, "", item.refId, asset.Value(), item.type};
    if (shelf == "Chests") {
      entry.icon = Icon(item.refId, "Chests");
      entry.text = Text(package.Asset()->DisplayName(), "Shop");
    } else if (shelf == "Boosts" || shelf == "BoostPackage") {
      entry.icon = Icon(IconManager::GetBoostKey(item.refId), "Cashes");
      entry.text = Text(item.refId, "BoostDescription");
    } else if (shelf == "InstantCash") {
      entry.icon = Icon(item.refId, "Shop");
      entry.text = Text(asset.Desc(), "Shop");
    } else if (shelf == "SuperCashCommon") {
      entry.icon = Icon(item.refId, "Shop");
      entry.text = Text(asset.Desc(), "Currency");
    } else if (shelf == "ResearchPoints") {
      entry.icon = Icon(item.refId, "Cashes");
      entry.text = Text(asset.Desc(), "Currency");
    }
    // Items with the same text share one popup: amounts of 100 and 50 under one text become one
    // entry of 150. The first item's icon, id and type are kept. A chest takes its text from the
    // package, so all its items end up together.
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const ResultEntry& e) { return e.text == entry.text; });
    if (same != entries.end())
      same->quantity += entry.quantity;
    else
      entries.push_back(std::move(entry));
  }
  return entries;
}

bool ShopViewController::PlayEntryEffect(const DefaultShopPackageData& package, const ResultEntry& entry,
                                         bool& rebuild) {
  const std::string& shelf = ShelfOf(package);
  auto* view = LiveView();
  auto* middle = view != nullptr ? view->ShopViewMiddleAnchorPoint.Get() : nullptr;
  auto* cell = SelectedItem();
  const auto fly = [this](const std::string& key, int count, Platform::Gui::RectTransform* from,
                          Platform::Gui::RectTransform* to, NextAction next) {
    // Counted before the effect starts, because the landing may run at once when there is no
    // effect service. The count drops before the follow-up action, so that action already sees
    // this flight as finished.
    ++flightsRunning_;
    const auto alive = alive_;
    auto landed = [this, alive, next = std::move(next)] {
      if (!*alive) return;
      --flightsRunning_;
      if (next) next();
    };
    if (services_.currencyEffect)
      services_.currencyEffect(key, count, from, to, std::move(landed));
    else
      landed();
  };
  const auto headerIcon = [this](const std::string& key) -> Platform::Gui::RectTransform* {
    auto* cell = GetHeaderCurrencyItem(key);
    return cell != nullptr ? cell->ImageGetIconImageTransform() : nullptr;
  };
  // These shelves have no flight. The result asks for a refresh instead, and returning false lets
  // the caller end the flow.
  if (shelf == "Chests" || shelf == "Boosts" || shelf == "BoostPackage") {
    rebuild = true;
    return false;
  }
  if (shelf == "InstantCash") {
    if (Contains(entry.type, "Item")) return false;
    std::string key;
    // Instant cash is paid in the currency of the saved current stage, so that decides which
    // header icon the flight heads for. If the stage is unknown the key stays empty and no icon is
    // found.
    if (services_.playerSaveDataManager &&
        services_.dataManager->StageData()->ContainsKey(services_.playerSaveDataManager->CurrentStageId()))
      key = services_.dataManager->StageData()
                ->Item(services_.playerSaveDataManager->CurrentStageId())
                ->Currency();
    rebuild = false;
    fly(key, SimpleQuantityValue(entry.quantity),
        cell != nullptr ? cell->GetSendCurrencyAnchorPoint() : middle, headerIcon(key), [this] {
          Refresh();
          FreezeHeader(false);
        });
    return true;
  }
  if (shelf == "SuperCashCommon") {
    const std::string& key = entry.refId;
    // The flight starts at the bought cell when the currency is super cash and the cell offers an
    // anchor; otherwise it starts in the middle.
    auto* from = cell != nullptr && cell->GetSendCurrencyAnchorPoint() != nullptr && key == kSuperCash
                     ? cell->GetSendCurrencyAnchorPoint()
                     : middle;
    // The flag is used up by this purchase, so the next one behaves like an ordinary shop purchase
    // again. The refresh is skipped in this case.
    if (purchaseByGetSuperCashDialog_) {
      purchaseByGetSuperCashDialog_ = false;
      rebuild = false;
    } else {
      rebuild = true;
    }
    fly(key, SimpleQuantityValue(entry.quantity), from, headerIcon(key), [this] { FreezeHeader(false); });
    return true;
  }
  if (shelf == "ResearchPoints") {
    rebuild = false;
    // Research points fly with their real count, not the shortened one: 35 points send 35
    // particles, where SimpleQuantityValue would give 15 + 10 = 25. They land on the package's own
    // cell, not in the header.
    fly(entry.refId, static_cast<int>(entry.quantity.ToInt64()), middle,
        cell != nullptr ? cell->GetReceiveCurrencyAnchorPoint() : nullptr, [this] {
          Refresh();
          OnOffResearchPointPackageCurrencyDisplay(true);
        });
    return false;
  }
  return false;
}

void ShopViewController::DisplayCostNotEnoughMessage(const DefaultShopPackageCost& cost) {
  // Without a message sink or a text service nothing is shown; the message needs both.
  if (!services_.showMessage || !services_.texts) return;
  services_.showMessage(Operations::Localize(*services_.texts, Operations::NotEnoughCash(cost.Id()).message));
}

void ShopViewController::PopGetSuperCashDialog(const DefaultShopPackageCost& cost, NextAction successAction,
                                               NextAction failAction) {
  purchaseByGetSuperCashDialog_ = true;
  if (selectedPackage_ == nullptr) return;
  const BigInteger price = services_.shopPackageManager->GetPackageCostValue(*selectedPackage_, cost, false);
  BigInteger held;
  services_.inventoryManager->Wallet()->TryGetValue(kSuperCash, held);
  // If the wallet already covers the price there is nothing to top up: no prompt opens and neither
  // action runs. With 80 held and a price of 100 the prompt is asked for.
  if (held >= price) return;
  const auto prompt = services_.superCashPrompt ? services_.superCashPrompt() : nullptr;
  // No prompt is treated like a declined one, so the caller's failure action still runs.
  if (!prompt) {
    purchaseByGetSuperCashDialog_ = false;
    if (failAction) failAction();
    return;
  }
  const auto alive = alive_;
  Platform::Forget(prompt->PopGetSuperCashDialogAsync(
      price, std::move(successAction),
      [this, alive, failAction = std::move(failAction)] {
        // The prompt may be answered after the page is gone, so the flag is tested before a member
        // is touched.
        if (!*alive) return;
        purchaseByGetSuperCashDialog_ = false;
        if (failAction) failAction();
      },
      "shop"));
}

// --- The popups' buttons ---

void ShopViewController::OnPurchaseConfirmClicked() {
  if (selectedPackage_ == nullptr || !selectedPackageArgs_) {
    Log::Information("Confirm to Purchase Chest Package !! Failure !! ");
    return;
  }
  Log::Information("Confirm to Purchase Package " + selectedPackage_->Id() + " !! ");
  // The index is passed on, not the cost, because the purchase service resolves the price from it.
  // The page is not changed here; the finished handler does that after a successful purchase.
  Platform::Forget(HandlePackagePurchaseAsync(selectedPackage_, selectedPackageArgs_->Idx));
}

void ShopViewController::OnChestPurchaseConfirmClicked() {
  if (selectedPackage_ == nullptr || !selectedPackageArgs_) {
    Log::Information("Confirm to Purchase Chest Package !! Failure !! ");
    return;
  }
  Log::Information("Confirm to Purchase Chest Package " + selectedPackage_->Id() + " !! ");
  Platform::Forget(HandlePackagePurchaseAsync(selectedPackage_, selectedPackageArgs_->Idx));
  GoTo(FactoryShopView::NORMAL_SHOP_VIEW, false);
}

Task<void> ShopViewController::OnDailyRewardCollectClickedAsync() {
  if (!services_.shopOperations) co_return;
  // This call grants the reward; what follows only shows and saves it. A refusal leaves the popup
  // open and saves nothing.
  const auto quote = services_.shopOperations->CollectDailyReward();
  if (!quote.IsAllowed()) co_return;
  const auto alive = alive_;
  const auto& items = *services_.dataManager->ShopPackageItemData();
  bool flown = false;
  if (!quote.rewards.empty() && quote.rewards.front() != nullptr &&
      items.ContainsKey(quote.rewards.front()->Reward())) {
    // Copied, because the reward is used again after the popup's wait.
    const std::string key = quote.rewards.front()->Reward();
    const auto item = items.Item(key);
    const auto icon = Icon(item->RefId(), Contains(key, "Currency") ? "Cashes" : "DailyReward");
    // Reward texts are spread over two tables. A result different from the key is taken as a hit
    // in the currency table; otherwise the shop table is used.
    const bool inCurrency = services_.texts != nullptr && Text(item->Desc(), "Currency") != item->Desc();
    const std::string text = Text(item->Desc(), inCurrency ? "Currency" : "Shop");
    std::function<void(BaseSuccesfulPopup&)> fill = [icon, text](BaseSuccesfulPopup& popup) {
      if (auto* named = dynamic_cast<Scenes::Common::Elements::NamedItemSuccessfulPopup*>(&popup))
        named->SetData(icon, text);
    };
    if (auto* view = LiveView())
      co_await ShowResultPopupAsync(view->itemCollectSuccessfulPopupTemplate.Get(), fill);
    if (!*alive) co_return;
    // Only super cash flies to the header, and its save waits for the landing. Other rewards are
    // saved below.
    if (item->Type() == "Currency" && item->RefId() == kSuperCash) {
      auto* view = LiveView();
      auto* header = GetHeaderCurrencyItem(kSuperCash);
      ++flightsRunning_;
      auto landed = [this, alive] {
        if (!*alive) return;
        --flightsRunning_;
        WriteSave(false);
      };
      if (services_.currencyEffect)
        services_.currencyEffect(kSuperCash, SimpleQuantityValue(item->Value()),
                                 view != nullptr ? view->ShopViewMiddleAnchorPoint.Get() : nullptr,
                                 header != nullptr ? header->ImageGetIconImageTransform() : nullptr,
                                 std::move(landed));
      else
        landed();
      flown = true;
    }
  }
  // Skipped when a flight was started, so the reward is not saved twice.
  if (!flown) WriteSave(false);
  GoTo(FactoryShopView::NORMAL_SHOP_VIEW, false);
}

void ShopViewController::SetGachaPopup(Panels::ShopSuperManagerGachaPopupPanel& popup,
                                       std::shared_ptr<Operations::SuperManagerOperations> superManagers) {
  using Popup = Panels::ShopSuperManagerGachaPopupPanel;
  // The popup is captured by reference, so it must stay alive for as long as this callback can be
  // called.
  popups_.setGacha = [&popup](const std::string& managerId, ShopPackageDataPtr package,
                              const DefaultShopPackageCost* cost) {
    popup.SetData(managerId, std::move(package), cost);
  };
  popups_.acceptGachaManager = [superManagers](const std::string& managerId,
                                               const DefaultShopPackageData& package,
                                               const DefaultShopPackageCost* cost) {
    // Keeping a manager needs both the operations and the cost it was drawn with. If one is
    // missing, the error is logged and nothing is handed over.
    if (!superManagers || cost == nullptr) {
      Log::Error("The drawn super manager " + managerId + " cannot be kept");
      return;
    }
    superManagers->AcceptGachaManager(managerId, package.Id(), *cost);
  };
  KeepUntilDisposed(
      popup.rerollButtonClicked.Subscribe([this](Popup&, const auto&) { OnGachaRerollClicked(); }));
  KeepUntilDisposed(
      popup.acceptButtonClicked.Subscribe([this](Popup&, const Popup::AcceptButtonClickedEventArgs& e) {
        OnGachaAcceptClicked(e.managerId, e.gachaCost, true);
      }));
  // Closing the popup keeps the manager too: it is paid for.
  KeepUntilDisposed(popup.switchOff2.Subscribe([this](Popup&, const Popup::SwitchOffEventArgs2& e) {
    OnGachaAcceptClicked(e.managerId, e.gachaCost, false);
  }));
}

void ShopViewController::OnGachaRerollClicked() {
  Log::Information("Shop View SuperManager Gacah Reroll Button Clicked !!!");
  auto* cell = SelectedItem();
  if (!selectedPackageArgs_ || cell == nullptr) return;
  // A reroll is a new purchase at the same cost index, so it goes through quote, payment and
  // result popup again. The cell is looked up afresh because the tapped one may have been replaced
  // by a rebuild.
  Platform::Forget(
      HandleDataListItemSelectedAsync(selectedItemSender_, {cell, selectedPackageArgs_->Idx}, true));
}

void ShopViewController::OnGachaAcceptClicked(const std::string& managerId,
                                              const DefaultShopPackageCost* cost, bool accepted) {
  if (accepted) Log::Information("Shop View SuperManager Gachad Manager Accept !!!");
  // Accepting and closing both arrive here, and the flag changes only the log line. The manager is
  // handed over before the page returns to the scroll.
  if (popups_.acceptGachaManager && selectedPackage_ != nullptr)
    popups_.acceptGachaManager(managerId, *selectedPackage_, cost);
  GoTo(FactoryShopView::NORMAL_SHOP_VIEW, false);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers

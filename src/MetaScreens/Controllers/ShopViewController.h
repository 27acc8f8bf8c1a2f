#pragma once
// The shop page: builds the scroll of groups, shelves and package cells from the catalogue,
// keeps it current, scrolls to a group, switches between its popups, answers a press on a price
// button (a confirmation, a purchase, the get-super-cash prompt or the "not enough" toast), turns
// finished purchases into success popups and currency flights, and offers the prices and the
// purchase that the prompt, the full-page banner and the cells use. Purchases and the daily
// reward go through the player's operations.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Operations/ShopPurchaseOperations.h"
#include "Economy/Shop/ShopPurchase.h"
#include "MainScene/Game/FactoryScreenServices.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Views/Elements/ShopCellServices.h"
#include "MetaScreens/Views/FactoryShopView.h"
#include "Platform/Tasks/Task.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Platform {
class IAudioManager;
class Sprite;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class BoostController;
class DataManager;
class DefaultShopPackageManager;
class IShopPackageGroupManager;
class IShopPackageLayoutGroupManager;
class InventoryManager;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class BaseSuccesfulPopup;
class ILocalizedTexts;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::Operations {
class ShopOperations;
class SuperManagerOperations;
}  // namespace Velmora::Grillhaus::Operations

namespace Velmora::Grillhaus::MetaScreens::Panels {
class ShopSuperManagerGachaPopupPanel;
}

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Mintwell::DefaultShopPackageCost;
using Mintwell::DefaultShopPackageData;
using Mintwell::ShopPackageDataPtr;
using Scenes::Common::Elements::CostPair;
using ShopItemButtonClickedEventArgs = Mintwell::ShopPackageDataList::ShopItemButtonClickedEventArgs;

class ShopViewController : public UI::ViewController<Views::FactoryShopView>,
                           public Scenes::MainScene::Controllers::IShopPage,
                           public Scenes::MainScene::IShopViewController,
                           public Views::Elements::IShopPriceSource {
 public:
  using NextAction = std::function<void()>;

  struct Services {
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager;
    std::shared_ptr<Mintwell::IShopPackageLayoutGroupManager> layoutGroupManager;
    std::shared_ptr<Mintwell::IShopPackageGroupManager> groupManager;
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection;
    std::shared_ptr<Mintwell::BoostController> boostController;
    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager;
    std::shared_ptr<Operations::ShopPurchaseOperations> purchases;
    std::shared_ptr<Operations::ShopOperations> shopOperations;
    std::shared_ptr<Velmora::DeepLink::DeepLinkManager> deepLinkManager;
    std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> texts;
    // The prompt bound in the main scene (the factory screen binds its stand-in after the pages).
    std::function<std::shared_ptr<Scenes::MainScene::Controllers::IGetSuperCashPrompt>()> superCashPrompt;
    std::function<std::shared_ptr<const Platform::Sprite>(const std::string& name, const std::string& folder)>
        icon;
    std::shared_ptr<Platform::IAudioManager> audioManager;
    // The two-second toast.
    std::function<void(const std::string& text)> showMessage;
    // Shows a success popup (made from the template) filled by `fill`, and completes when it closes.
    std::function<Platform::Task<void>(
        Scenes::Common::Elements::BaseSuccesfulPopup& popupTemplate,
        const std::function<void(Scenes::Common::Elements::BaseSuccesfulPopup&)>& fill)>
        showPopup;
    // The shared dim behind a purchase made outside the package list: on, then off.
    std::function<void(bool on)> dim;
    // Flies `count` icons of a currency from a point to a header cell; `next` runs once they
    // land (at once when nothing can fly).
    std::function<void(const std::string& currency, int count, Platform::Gui::RectTransform* from,
                       Platform::Gui::RectTransform* to, NextAction next)>
        currencyEffect;
  };

  // The page's popups (pages 2 to 6) and the full-page banner, reached through what they take;
  // a popup that is not set is a page without content.
  struct Popups {
    std::function<void(const DefaultShopPackageData&)> setPossibleRewards;
    std::function<void(const DefaultShopPackageData&, const DefaultShopPackageCost&)> setPurchaseConfirm;
    std::function<void()> setDailyReward;
    std::function<void(const std::string& managerId, ShopPackageDataPtr package,
                       const DefaultShopPackageCost* cost)>
        setGacha;
    std::function<void(const std::string& chestId)> setChestId;
    // Fills the banner with a package and awaits it: true when it was bought.
    std::function<Platform::Task<bool>(const DefaultShopPackageData& package, std::optional<CostPair> cost)>
        banner;
    // Fills the banner with a package without showing it (the factory screen shows it).
    std::function<void(ShopPackageDataPtr package, std::optional<CostPair> cost)> fillBanner;
    // Keeps a drawn super manager: grants it and frees the draw's price for the next pull.
    std::function<void(const std::string& managerId, const DefaultShopPackageData& package,
                       const DefaultShopPackageCost* cost)>
        acceptGachaManager;
  };

  ShopViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                     Views::FactoryShopView* view, Services services);
  ~ShopViewController() override;

  void SetPopups(Popups popups) { popups_ = std::move(popups); }
  // Sells the super-manager draw through its result popup (after SetPopups, whose draw it fills):
  // the popup shows the pulled manager, its reroll buys the same price again, and its accept and
  // its close keep the manager.
  void SetGachaPopup(Panels::ShopSuperManagerGachaPopupPanel& popup,
                     std::shared_ptr<Operations::SuperManagerOperations> superManagers);
  // A subscription that lasts as long as the page (its popups' buttons).
  void KeepUntilDisposed(Platform::Disposable subscription) { Disposables().Add(std::move(subscription)); }

  void Start() override;
  void Show(bool show, bool immediate) override;
  void Refresh() override;
  void GoTo(int index, bool hide) override;

  void SetupDataList();
  void Rebuild();
  void SnapScrollRectToGroup(const std::string& groupName);
  void SnapScrollRectToGroup(const std::map<std::string, std::string>& queries) override;
  void SnapToDailyReward() override;
  void SnapToTarget(Platform::Gui::RectTransform* target);
  void ShowGroup(const std::string& groupName, bool isShow);
  void CheckIsShowResearchAndChestArea();
  void UpdateCashValue();
  void UpdateDailyRewardButtonVisual();
  void UpdateOpenChestButtonViusal();
  Scenes::Common::Elements::HeaderCurrencyItem* GetHeaderCurrencyItem(const std::string& currencyKey) const;

  // Prices.
  Mintwell::ShopPackageCostList GetPrioritizedVisibleCostList(
      const DefaultShopPackageData& package) const override;
  std::optional<CostPair> GetPackageCostPair(const DefaultShopPackageData& package,
                                             const DefaultShopPackageCost& cost,
                                             bool useDailyBoughtForLevelTable) const override;
  // A purchase started outside the package list (the prompt, the banner): true when bought.
  Platform::Task<bool> PurchasePackageAsync(std::string id, int costIndex);
  // Fills the banner with a package, its start date and the pair of its first price.
  Platform::Task<bool> SendDataToIAPBannerFullPagePanelAsync(const DefaultShopPackageData& package);
  // The same for the factory screen, which shows the banner itself; nothing for no package.
  void SendDataToIAPBannerFullPagePanel(ShopPackageDataPtr packageData) override;

  // Purchases.
  Platform::Task<void> HandleDataListItemSelectedAsync(Mintwell::ShopPackageDataList* sender,
                                                       ShopItemButtonClickedEventArgs args, bool isRecoll);
  Platform::Task<void> HandlePackagePurchaseAsync(ShopPackageDataPtr package, int costIndex);
  virtual void HandleSpecialPackageOnClick(const std::string& specialPackageId);
  void HandleInfoButtonClicked(const ShopPackageDataPtr& package);
  Platform::Task<void> ShopPackageManager_PackagePurchaseFinishedAsync(
      Mintwell::ShopPackagePurchaseEventArgs e);
  void DisplayCostNotEnoughMessage(const DefaultShopPackageCost& cost);
  void PopGetSuperCashDialog(const DefaultShopPackageCost& cost, NextAction successAction,
                             NextAction failAction);
  void OnOffResearchPointPackageCurrencyDisplay(bool isOn);

  // The popups' buttons.
  void OnPurchaseConfirmClicked();
  void OnChestPurchaseConfirmClicked();
  Platform::Task<void> OnDailyRewardCollectClickedAsync();
  void OnGachaRerollClicked();
  void OnGachaAcceptClicked(const std::string& managerId, const DefaultShopPackageCost* cost, bool accepted);

  int PageIndex() const { return pageIndex_; }
  int LastPageIndex() const { return lastPageIndex_; }
  bool PurchaseByGetSuperCashDialog() const { return purchaseByGetSuperCashDialog_; }
  bool HeaderFrozen() const { return headerFrozen_; }
  // The cell of the last package pressed, while the scroll still shows it.
  Mintwell::DefaultShopPackageDataListItem* SelectedItem() const;
  const DefaultShopPackageCost* SelectedCost() const { return selectedCost_; }
  Mintwell::DefaultShopPackageGroupDataListItem* Group(const std::string& id) const;
  Mintwell::DefaultShopPackageLayoutGroupDataListItem* Shelf(const std::string& id) const;
  const std::vector<std::string>& GroupOrder() const { return groupOrder_; }

 private:
  struct ResultEntry {
    std::shared_ptr<const Platform::Sprite> icon;
    std::string text;
    std::string refId;
    Platform::BigInteger quantity;
    std::string type;
  };

  std::optional<CostPair> FirstCostPair(const DefaultShopPackageData& package) const;
  void AddPackage(const ShopPackageDataPtr& package);
  void AddLayoutGroup(const Mintwell::ShopPackageLayoutGroupDataPtr& shelf);
  void AddGroup(const Mintwell::ShopPackageGroupDataPtr& group);
  void SetViewPanelId();
  void ResetGachaDailyCounts(Mintwell::DefaultShopPackageLayoutGroupDataListItem& shelf);
  void FreezeHeader(bool frozen);
  void EndFlow();
  std::vector<ResultEntry> ResultEntries(const DefaultShopPackageData& package,
                                         const Mintwell::ShopPackagePurchaseResultItems& items) const;
  // Whether an entry's flight started (it unfreezes the header when it lands).
  bool PlayEntryEffect(const DefaultShopPackageData& package, const ResultEntry& entry, bool& rebuild);
  // `fill` is the caller's, alive until the popup closes.
  Platform::Task<void> ShowResultPopupAsync(
      Scenes::Common::Elements::BaseSuccesfulPopup* popupTemplate,
      const std::function<void(Scenes::Common::Elements::BaseSuccesfulPopup&)>& fill);
  void PlayPurchaseSound();
  void WriteSave(bool immediate);
  std::string Text(const std::string& key, const std::string& table) const;
  std::shared_ptr<const Platform::Sprite> Icon(const std::string& name, const std::string& folder) const;
  const DefaultShopPackageCost* SelectedOption() const;

  Services services_;
  Popups popups_;
  std::map<std::string, Mintwell::DefaultShopPackageGroupDataListItem*> groupDict_;
  std::map<std::string, Mintwell::DefaultShopPackageLayoutGroupDataListItem*> layoutGroupDict_;
  std::vector<std::string> groupOrder_;
  std::vector<std::string> layoutGroupOrder_;
  Mintwell::ShopPackageDataList* selectedItemSender_ = nullptr;
  std::optional<ShopItemButtonClickedEventArgs> selectedPackageArgs_;
  ShopPackageDataPtr selectedPackage_;
  const DefaultShopPackageCost* selectedCost_ = nullptr;
  int pageIndex_ = -1;
  int lastPageIndex_ = -1;
  bool purchaseByGetSuperCashDialog_ = false;
  bool headerFrozen_ = false;
  // A purchase's finished flow or a currency flight is still running: they unfreeze the header.
  int flowsRunning_ = 0;
  int flightsRunning_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers

/*
 * Assembles the shop page and the services its cells and popups draw on. The controller is the
 * single instance behind three bindings: its own type, the meta page id, and the interface used
 * from the factory screen. Building it resolves the shared cell services, builds the view with its
 * five popups, injects them, and then links cells, popups and controller to each other before
 * Initialize. Services expected to exist by then are fetched directly, while later ones are looked
 * up through callbacks holding a plain container pointer, so the container must outlive the page.
 */
#include "MetaScreens/Installers/ShopPageInstaller.h"

#include <memory>
#include <string>
#include <vector>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Icons/IconManager.h"
#include "App/Operations/ShopOperations.h"
#include "App/Operations/ShopPurchaseOperations.h"
#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageGroupManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MainScene/Panels/MessagePrompt.h"
#include "MetaScreens/Controllers/IAPBannerFullPanelViewController.h"
#include "MetaScreens/Controllers/ShopViewController.h"
#include "MetaScreens/Panels/ChestPurchaseConfirmPopupPanel.h"
#include "MetaScreens/Panels/DailyRewardPopupPanel.h"
#include "MetaScreens/Panels/PossibleRewardsPanel.h"
#include "MetaScreens/Panels/PurchaseConfirmPopupPanel.h"
#include "MetaScreens/Panels/ShopSuperManagerGachaPopupPanel.h"
#include "MetaScreens/Views/Elements/ShopCellServices.h"
#include "MetaScreens/Views/FactoryShopView.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Dialogs/DimViewController.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::MetaScreens {

using Controllers::ShopViewController;
using Velmora::Platform::DiContainer;
using Views::Elements::ShopCellServices;

namespace {

// The groups with a snap button, in the order they are shown.
const std::vector<std::string>& SnapGroups() {
  // Built on first use and kept for the whole run, so the returned reference stays valid. The
  // order of the names is the order of the buttons.
  static const std::vector<std::string> groups{"SuperCash", "SuperManager", "Boosts", "Chests"};
  return groups;
}

// Wraps the game services in small functions, so cells depend on these and not on the container.
// Captured shared pointers keep each service alive as long as its function. The icon, text,
// tutorial, clock and rotation functions stay empty when their service isn't bound, so a cell must
// test them before calling.
std::shared_ptr<ShopCellServices> MakeCellServices(DiContainer& c) {
  auto services = std::make_shared<ShopCellServices>();
  auto icons = c.TryResolve<IconManager>();
  if (icons)
    services->icon = [icons](const std::string& name,
                             const std::string& folder) -> std::shared_ptr<const Platform::Sprite> {
      return icons->GetResources(name, {folder});
    };
  if (auto texts = c.TryResolve<Scenes::Common::Elements::ILocalizedTexts>())
    services->text = [texts](const std::string& key, const std::string& table) {
      return texts->Get(key, table);
    };
  services->inventoryManager = c.TryResolve<Mintwell::InventoryManager>();
  // With no ad controller bound, each placement counts as ready, so this function can be called
  // without a test.
  if (auto ads = c.TryResolve<Mintwell::ZephraMediationController>())
    services->isAdReady = [ads](const std::string& placement) { return ads->IsInGameAdReady(placement); };
  else
    services->isAdReady = [](const std::string&) { return true; };
  if (auto saves = c.TryResolve<GameSave::PlayerSaveDataManager>())
    services->isTutorialCompleted = [saves](const std::string& id) { return saves->isTutorialCompleted(id); };
  services->boostKey = [](const std::string& id) { return IconManager::GetBoostKey(id); };
  auto instant = c.TryResolve<Mintwell::InstantCashController>();
  auto simulations = c.TryResolve<Mintwell::SimulationController>();
  // This one is set in any case and answers zero when the cash controller, the simulation
  // controller or an active simulation is missing. The active simulation is read at each call, so
  // the value follows a change of simulation.
  services->instantCashValue = [instant, simulations](const std::string& itemId) {
    if (!instant || !simulations || !simulations->Active()) return Velmora::Platform::BigInteger(0);
    return instant->GetInstantCashValue(itemId, *simulations->Active());
  };
  if (auto clock = c.TryResolve<Mintwell::GameTimeManager>())
    services->now = [clock] { return clock->Now(); };
  if (auto shelves = c.TryResolve<Mintwell::IShopPackageLayoutGroupManager>())
    services->rotateTimeLeft = [shelves](const std::string& id) {
      return shelves->GetLayoutGroupRotateTimeSpan(id);
    };
  return services;
}

// Resolve marks what the shop can't work without: data, inventory, the package managers and
// purchases. Members from TryResolve may be null.
ShopViewController::Services MakeServices(DiContainer& c) {
  ShopViewController::Services s;
  s.dataManager = c.Resolve<Mintwell::DataManager>();
  s.inventoryManager = c.Resolve<Mintwell::InventoryManager>();
  s.shopPackageManager = c.Resolve<Mintwell::DefaultShopPackageManager>();
  s.layoutGroupManager = c.Resolve<Mintwell::IShopPackageLayoutGroupManager>();
  s.groupManager = c.Resolve<Mintwell::IShopPackageGroupManager>();
  s.nodeFactoryCollection = c.TryResolve<Mintwell::NodeFactoryCollection>();
  s.boostController = c.TryResolve<Mintwell::BoostController>();
  s.playerSaveDataManager = c.TryResolve<GameSave::PlayerSaveDataManager>();
  s.purchases = c.Resolve<Operations::ShopPurchaseOperations>();
  s.shopOperations = c.TryResolve<Operations::ShopOperations>();
  s.deepLinkManager = c.TryResolve<Velmora::DeepLink::DeepLinkManager>();
  s.texts = c.TryResolve<Scenes::Common::Elements::ILocalizedTexts>();
  s.audioManager = c.TryResolve<Platform::IAudioManager>();
  if (auto icons = c.TryResolve<IconManager>())
    s.icon = [icons](const std::string& name,
                     const std::string& folder) -> std::shared_ptr<const Platform::Sprite> {
      return icons->GetResources(name, {folder});
    };
  // What the main scene binds after the pages is looked up when it is needed.
  s.superCashPrompt = [container = &c] {
    return container->TryResolve<Scenes::MainScene::Controllers::IGetSuperCashPrompt>();
  };
  // The prompt factory may still be null at the time of the call, and is passed on as such.
  s.showMessage = [container = &c](const std::string& text) {
    auto factory =
        container->TryResolve<Platform::Factory<Scenes::MainScene::Views::MessagePrompt, std::string>>();
    Scenes::MainScene::Views::ShowMessagePrompt(factory.get(), text);
  };
  s.showPopup = [container = &c](
                    Scenes::Common::Elements::BaseSuccesfulPopup& popupTemplate,
                    const std::function<void(Scenes::Common::Elements::BaseSuccesfulPopup&)>& fill)
      -> Platform::Task<void> {
    auto host = container->TryResolve<Scenes::MainScene::Controllers::SuccessfulPopupViewController>();
    if (!host) co_return;
    // The host keeps one instance per popup kind.
    Scenes::Common::Elements::BaseSuccesfulPopup* popup = nullptr;
    // GetPopup is called with the concrete type, which the base reference hides, so the casts try
    // the three supported kinds in turn. The template just selects the kind; the instance shown is
    // the host's.
    if (auto* item = dynamic_cast<Scenes::Common::Elements::ItemPurchaseSuccessfulPopup*>(&popupTemplate))
      popup = &host->GetPopup(*item);
    else if (auto* named =
                 dynamic_cast<Scenes::Common::Elements::IAPPurchaseSuccessfulPopup*>(&popupTemplate))
      popup = &host->GetPopup(*named);
    else if (auto* collect =
                 dynamic_cast<Scenes::Common::Elements::ItemCollectSuccessfulPopup*>(&popupTemplate))
      popup = &host->GetPopup(*collect);
    // An unsupported kind finishes the task without showing anything, and fill isn't called.
    if (popup == nullptr) co_return;
    // The instance is reused, so it is filled before it is shown; otherwise it could appear with
    // the content of an earlier purchase.
    if (fill) fill(*popup);
    co_await popup->ShowAsync();
  };
  // Unlike the callbacks above, the dim controller is looked up right here. If it isn't bound yet,
  // s.dim stays empty for this page's lifetime unless the controller sets it.
  if (auto dim = c.TryResolve<UI::DimViewController>())
    s.dim = [dim](bool on) {
      if (on)
        dim->Dim();
      else
        dim->Dismiss();
    };
  s.currencyEffect = [container = &c](const std::string& currency, int count,
                                      Platform::Gui::RectTransform* from, Platform::Gui::RectTransform* to,
                                      std::function<void()> next) {
    auto effects = container->TryResolve<Scenes::MainScene::Controllers::FrontParticleEffectViewController>();
    // Without an effect or an end point there is nothing to animate, but next still runs, so the
    // step waiting for the coins to land isn't lost. Otherwise next is handed to the effect.
    if (!effects || from == nullptr || to == nullptr) {
      if (next) next();
      return;
    }
    effects->CreateCurrencyCollectEffect(currency, count, *from, *to, std::move(next));
  };
  return s;
}

// Shows the banner for one package and passes on the result of its ShowAsync, or false when the
// banner or the package isn't found. The id and cost are taken by value because a coroutine keeps
// its own copies of such parameters, while a reference could outlive the caller's object.
Platform::Task<bool> ShowBanner(DiContainer* container, std::string packageId,
                                std::optional<Scenes::Common::Elements::CostPair> cost) {
  auto banner = container->TryResolve<Controllers::IAPBannerFullPanelViewController>();
  auto package = container->Resolve<Mintwell::DefaultShopPackageManager>()->GetPackageData(packageId);
  if (!banner || !package) co_return false;
  banner->SetData(package, package->StartDate(), std::move(cost));
  co_return co_await banner->ShowAsync();
}

// The popups' contents and buttons, for as long as the page lasts (it owns the subscriptions).
void WirePopups(DiContainer& c, ShopViewController& page, Panels::PossibleRewardsPanel& rewards,
                Panels::PurchaseConfirmPopupPanel& confirm, Panels::DailyRewardPopupPanel& daily,
                Panels::ChestPurchaseConfirmPopupPanel& chest,
                Panels::ShopSuperManagerGachaPopupPanel& gacha) {
  ShopViewController::Popups popups;
  // The setters capture the panels by reference, so the panels have to live as long as the page
  // can call them.
  popups.setPossibleRewards = [&rewards](const Mintwell::DefaultShopPackageData& package) {
    rewards.SetData(package);
  };
  popups.setPurchaseConfirm = [&confirm](const Mintwell::DefaultShopPackageData& package,
                                         const Mintwell::DefaultShopPackageCost& cost) {
    confirm.SetData(package, cost);
  };
  popups.setDailyReward = [&daily] { daily.SetData(); };
  popups.setChestId = [&chest](const std::string& id) { chest.SetChestId(id); };
  popups.banner = [container = &c](const Mintwell::DefaultShopPackageData& package,
                                   std::optional<Scenes::Common::Elements::CostPair> cost) {
    // Just the id is passed on; ShowBanner looks the package up again to get the pointer form that
    // SetData takes.
    return ShowBanner(container, package.Id(), std::move(cost));
  };
  // Updates the banner's content without showing it, and does nothing when no banner is bound.
  popups.fillBanner = [container = &c](Mintwell::ShopPackageDataPtr package,
                                       std::optional<Scenes::Common::Elements::CostPair> cost) {
    if (auto banner = container->TryResolve<Controllers::IAPBannerFullPanelViewController>())
      banner->SetData(package, package->StartDate(), std::move(cost));
  };
  page.SetPopups(std::move(popups));
  page.SetGachaPopup(gacha, c.TryResolve<Operations::SuperManagerOperations>());
  // The handlers below capture this plain pointer and not a shared one. A shared pointer held in a
  // subscription that the page owns would make the page keep itself alive.
  ShopViewController* shop = &page;
  page.KeepUntilDisposed(confirm.confirmButtonClicked.Subscribe(
      [shop](auto&, const auto&) { shop->OnPurchaseConfirmClicked(); }));
  page.KeepUntilDisposed(chest.confirmButtonClicked.Subscribe(
      [shop](auto&, const auto&) { shop->OnChestPurchaseConfirmClicked(); }));
  // A click handler can't wait, so the collect task is started and left to run on its own.
  page.KeepUntilDisposed(daily.collectButtonClicked.Subscribe(
      [shop](auto&, const auto&) { Platform::Forget(shop->OnDailyRewardCollectClickedAsync()); }));
}

}  // namespace

void BindShopPage(DiContainer& container) {
  // AsSingle matters here: the instance resolved by the page's factory below, which receives the
  // price source, has to be the same one that the cells are given.
  container.Bind<ShopCellServices>().To([](DiContainer& c) { return MakeCellServices(c); }).AsSingle();
  container.Bind<ShopViewController>()
      .To([](DiContainer& c) -> std::shared_ptr<ShopViewController> {
        auto runner = c.TryResolve<Velmora::Platform::TweenRunner>();
        if (!runner) throw Velmora::Platform::InvalidOperationException("The shop page needs a tween runner");
        // Resolved before the page exists, so its prices member is filled in further down.
        auto cells = c.Resolve<ShopCellServices>();
        auto& view =
            Views::BuildFactoryShopView(*c.Resolve<Velmora::Platform::Scene>(), *runner, SnapGroups());
        // The page's popups, over its scroll.
        auto& layer = view.PopupLayer();
        // The panels are built on the view's popup layer and then stored in the view's slots, both
        // before injection, so the injection pass finds the view complete.
        auto& rewards = Panels::BuildPossibleRewardsPanel(layer, *runner);
        auto& confirm = Panels::BuildPurchaseConfirmPopupPanel(layer, *runner);
        auto& daily = Panels::BuildDailyRewardPopupPanel(layer, *runner);
        auto& chest = Panels::BuildChestPurchaseConfirmPopupPanel(layer, *runner);
        auto& gacha = Panels::BuildShopSuperManagerGachaPopupPanel(layer, *runner);
        view.possibleRewardsPanel.Set(&rewards);
        view.purchaseConfirmPopupPanel.Set(&confirm);
        view.dailyRewardPopupPanel.Set(&daily);
        view.chestPurchaseConfirmPopupPanel.Set(&chest);
        view.shopSuperManagerGachaPopupPanel.Set(&gacha);
        view.InjectFrom(c);
        UI::InjectHierarchy(c, view.GameObject());
        auto page = std::make_shared<ShopViewController>(
            &c, c.Resolve<Velmora::Platform::GameLoop>()->EveryUpdate(), &view, MakeServices(c));
        // Closes the loop between the two: cells ask the page for prices, and the page couldn't be
        // made until the view was there.
        cells->prices = page;
        // Popups are wired before Initialize, so the page already has its popup callbacks and
        // click subscriptions when it starts up.
        WirePopups(c, *page, rewards, confirm, daily, chest, gacha);
        page->Initialize();
        c.AddDisposable(page);
        return page;
      })
      .AsSingle();
  // Forwards to the binding above and builds nothing itself, so opening the page by id reaches the
  // same controller, with the same view and popups.
  container.Bind<UI::ViewController<>>()
      .To([](DiContainer& c) -> std::shared_ptr<UI::ViewController<>> {
        return c.Resolve<ShopViewController>();
      })
      .AsSingle()
      .WithId(Scenes::MainScene::Controllers::MetaPageIds::Shop);
  // What the factory screen's shop prompts and idle-income offer reach.
  container.Bind<Scenes::MainScene::IShopViewController>()
      .To([](DiContainer& c) -> std::shared_ptr<Scenes::MainScene::IShopViewController> {
        return c.Resolve<ShopViewController>();
      })
      .AsSingle();
}

}  // namespace Velmora::Grillhaus::MetaScreens

/*
 * Runs the main scene's root screen: it starts the page controllers, keeps the header and top bar
 * current, and turns button taps and deep links into page changes. Page 0 is the factory screen,
 * which stays underneath; the other pages are shown and hidden over it as the base class's history
 * changes. Several buttons go through the deep link manager and come back in
 * HandleDeepLinkReceived, so navigation has one path. The two coroutines, the task notice and the
 * app version check, work on a Shared block instead of the controller, because they can outlive
 * it.
 */
#include "MainScene/Main/MainViewController.h"

#include <chrono>
#include <exception>
#include <utility>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Scenes/LoadingViewController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Overview/BoostOverview.h"
#include "Economy/Videos/PlacementIds.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/Core/Log.h"
#include "Platform/Reactive/Timer.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Platform/Util/LogUtil.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Kit/Theme.h"
#include "UI/Tweening/TweenAwaiter.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Common::Elements::HeaderCurrencyItem;
using Common::Elements::HeaderCurrencyItemData;
using Common::Elements::HeaderCurrencyList;
using Platform::BigInteger;
using Platform::Log;
using Platform::Task;
using Views::MainView;

namespace {
constexpr const char* SuperCashKeyName = "SUPER_CASH_KEY";
constexpr float TaskNoticeSlideSeconds = 0.4f;
constexpr double IdleRateTickSeconds = 2.0;
constexpr const char* MultiplierFormat = "\xC3\x97{0}";  // "×{0}"
}  // namespace

// What the coroutines need after a wait. They hold this block by shared_ptr and never touch the
// controller, which may be gone when they resume.
struct MainViewController::Shared {
  // Weak, so that a waiting coroutine does not keep the view alive.
  std::weak_ptr<Platform::Component> view;
  std::shared_ptr<Platform::IRemoteConfig> remoteConfig;
  std::shared_ptr<UI::AlertDialog::Factory> alertDialogFactory;
  std::shared_ptr<const Localization::ILocalizationManager> texts;
  std::shared_ptr<Platform::IUrlOpener> urlOpener;
  std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController;
  AppVersionSettings versionSettings;
  Platform::TweenRunner* runner = nullptr;
  // Each lock is held for a whole run, so notices show one after another and version checks do not
  // overlap.
  Platform::AsyncLock taskNoticeSemaphore;
  Platform::AsyncLock appVersionSemaphore;
  // Cleared by Dispose and by the destructor; coroutines read it after a wait to decide whether to
  // go on.
  bool alive = true;

  // A component can be destroyed while something still holds it, so a successful lock is not
  // enough. The cast holds because the constructor stores nothing but a MainView here.
  MainView* View() const {
    auto locked = view.lock();
    return locked && !locked->IsDestroyed() ? static_cast<MainView*>(locked.get()) : nullptr;
  }
};

MainViewController::MainViewController(Platform::DiContainer* container,
                                       Platform::Observable<Platform::Unit> frames, MainView* view,
                                       Services services)
    : ViewController(container, std::move(frames), view),
      services_(std::move(services)),
      shared_(std::make_shared<Shared>()) {
  if (view != nullptr) shared_->view = view->weak_from_this();
  // Reads services_ and not the parameter, which the initializer list has already moved from.
  shared_->remoteConfig = services_.firebaseIntegration;
  shared_->alertDialogFactory = services_.alertDialogFactory;
  shared_->texts = services_.localizationManager;
  shared_->urlOpener = services_.urlOpener;
  shared_->loadingViewController = services_.loadingViewController;
  shared_->versionSettings = services_.versionSettings;
  shared_->runner = services_.runner;
}

// Covers a controller that is dropped without Dispose, so its coroutines still learn that it is
// gone.
MainViewController::~MainViewController() { shared_->alive = false; }

void MainViewController::Dispose() {
  shared_->alive = false;
  ViewController::Dispose();
}

// An explicitly set factory screen wins; otherwise the game controller serves if it implements the
// interface. The result can be null, so callers test it.
IFactoryScreen* MainViewController::FactoryScreen() const {
  if (factoryScreen_) return factoryScreen_.get();
  return dynamic_cast<IFactoryScreen*>(gameViewController_.get());
}

void MainViewController::Start() {
  // Has to come before the base start, whose push of page 0 ends in ShowPage(0) and refreshes this
  // controller. One that is already set is kept.
  if (!gameViewController_ && services_.gameViewController)
    gameViewController_ = services_.gameViewController();
  // The base start pushes page 0, which refreshes the factory screen; it starts last (below).
  ViewController::Start();
  BindButtons();
  BindHeader();

  if (services_.applicationPause) {
    // The stream reports both directions; only the change back to "not paused" counts as a resume.
    // The handler captures this, so it is kept in Disposables to end with the controller.
    Disposables().Add(services_.applicationPause->Subscribe([this](bool paused) {
      if (!paused) OnResume();
    }));
  }
  if (services_.scheduler != nullptr) {
    Disposables().Add(
        Platform::Interval(IdleRateTickSeconds, *services_.scheduler).Subscribe([this](std::int64_t) {
          OnIdleRateTick();
        }));
  }
  if (services_.deepLinkManager) {
    Disposables().Add(services_.deepLinkManager->DeepLinkActivated.Subscribe(
        [this](const DeepLink::DeepLinkManager&, const DeepLink::DeepLinkEventArgs& args) {
          HandleDeepLinkReceived(args);
        }));
  }

  // Fills the header and the prestige button now, since the first idle tick comes only after
  // IdleRateTickSeconds.
  SetupCashValue();
  UpdateMainGameTopBarButtons();

  // Pages 1 to 7 are started up front but hidden, so a later GoTo only has to show them. A page
  // without a controller is skipped.
  for (int page = MainView::SHOP_PAGE; page <= MainView::BOOST_OVERVIEW_PAGE; ++page) {
    if (auto controller = PageController(page)) {
      controller->Start();
      controller->Show(false, true);
    }
  }
  // Unlike the pages, both effect layers are shown from the start.
  for (const auto& layer :
       {services_.frontParticleEffectViewController, services_.backwardParticleEffectViewController}) {
    if (!layer) continue;
    layer->Start();
    layer->Show(true, false);
  }
  if (services_.successfulPopupViewController) {
    services_.successfulPopupViewController->Start();
    services_.successfulPopupViewController->Show(false, false);
  }
  if (auto* view = LiveView())
    if (auto* header = view->headerCurrencyList.Get()) header->ConfirmButtonFunctionable();
  if (gameViewController_) gameViewController_->Start();
}

void MainViewController::BindButtons() {
  auto* view = LiveView();
  if (view == nullptr) return;
  // A missing button is skipped, so a view without some part still binds the others.
  auto onClick = [this](Platform::Gui::Button* button, std::function<void()> action) {
    if (button != nullptr) Disposables().Add(button->OnClick.Subscribe(std::move(action)));
  };
  auto openFactoryPage = [this](int page) {
    // The page number is copied into the returned handler, because the call that received it is
    // long over when the click comes.
    return [this, page] {
      if (gameViewController_) gameViewController_->GoTo(page, true);
    };
  };
  onClick(view->BackButton.Get(), [this] { GoBack(); });
  onClick(view->eventButton.Get(), openFactoryPage(IDLE_INCOME_PANEL));
  onClick(view->nonUseButton.Get(), [this] {
    if (auto* screen = FactoryScreen()) screen->ShowInGameManagerPanel("");
  });
  auto* prestige = view->reincarnateButton.Get();
  onClick(prestige != nullptr ? prestige->GetButton() : nullptr, openFactoryPage(IN_GAME_REINCARNATED_PANEL));
  onClick(view->settingButton.Get(), openFactoryPage(IN_GAME_SETTING_PANEL));
  onClick(view->objectivesButton.Get(), openFactoryPage(OBJECTIVE_REWARD_POPUP_PANEL));
  // Goes through the deep link route "outfit", which HandleDeepLinkReceived turns into
  // OUTFIT_PAGE.
  onClick(view->outfitButton.Get(), [this] {
    if (services_.deepLinkManager) services_.deepLinkManager->Open("outfit");
  });
  onClick(view->friendButton.Get(), [] { Platform::LogUtil::Log("Pressed Friend Button !!!"); });

  // Feature gates: each button comes back once the tutorial of its checkpoint is complete.
  auto gate = [this](Platform::SceneObject* object, TutorialCheckpoint checkpoint) {
    if (object == nullptr) return;
    // Hidden before the callback is registered: if the checkpoint is already complete and the
    // callback runs at once, the button must end up shown. Without a tutorial controller it stays
    // hidden.
    object->SetActive(false);
    if (!services_.tutorialController) return;
    // The callback is not tied to Disposables and may come after the object is gone, so it holds
    // the object weakly.
    std::weak_ptr<Platform::SceneObject> weak = object->weak_from_this();
    services_.tutorialController->DoOnComplete(checkpoint, [weak] {
      if (auto locked = weak.lock()) locked->SetActive(true);
    });
  };
  gate(prestige != nullptr ? &prestige->GameObject() : nullptr, TutorialCheckpoint::EnablePrestigeUI);
  gate(view->friendButton.Get() != nullptr ? &view->friendButton.Get()->GameObject() : nullptr,
       TutorialCheckpoint::EnableFriendUI);
  gate(view->settingButton.Get() != nullptr ? &view->settingButton.Get()->GameObject() : nullptr,
       TutorialCheckpoint::EnableSettingsUI);
}

void MainViewController::BindHeader() {
  auto* view = LiveView();
  HeaderCurrencyList* header = view != nullptr ? view->headerCurrencyList.Get() : nullptr;
  if (header == nullptr) return;
  // args.Idx is the button's place in the cell as MainViewBuilder set it: 0 is "+", 1 is the icon.
  Disposables().Add(header->ItemClicked.Subscribe([this](auto&, const auto& args) {
    if (!services_.deepLinkManager) return;
    const std::string& name = args.Data.currencyName;
    if (args.Idx == 1) {
      Platform::LogUtil::Log("BoostOverview:" + name);
      // Tests whether the name contains IdleKey, not whether it equals it, to choose between the
      // idle and the ordinary boost mode of the same page.
      services_.deepLinkManager->Open(name.find(IdleKey) != std::string::npos ? "idle_cash_boost_overview"
                                                                              : "boost_overview");
    } else if (args.Idx == 0) {
      Platform::LogUtil::Log("Add Cash:" + name);
      // Only super cash leads to its own shop group; the idle cell and the stage's cash both lead
      // to "InstantCash".
      const bool super = name == SuperCashKey();
      services_.deepLinkManager->Open("shop", {{"group name", super ? "SuperCash" : "InstantCash"}});
    }
  }));

  if (services_.inventoryManager && services_.inventoryManager->Wallet()) {
    const auto& wallet = *services_.inventoryManager->Wallet();
    // The wallet handlers reach the header through this weak pointer and check for destruction on
    // each event, so a change that arrives after the header is gone does nothing.
    std::weak_ptr<Platform::Component> weakHeader = header->weak_from_this();
    auto headerOf = [weakHeader]() -> HeaderCurrencyList* {
      auto locked = weakHeader.lock();
      return locked && !locked->IsDestroyed() ? static_cast<HeaderCurrencyList*>(locked.get()) : nullptr;
    };
    Disposables().Add(wallet.ObserveAdd().Subscribe([headerOf](const auto& e) {
      if (auto* h = headerOf()) h->UpdateCashValue(e.Key, e.Value);
    }));
    // A key taken out of the wallet means none is left, so the cell shows 0 instead of its last
    // value.
    Disposables().Add(wallet.ObserveRemove().Subscribe([headerOf](const auto& e) {
      if (auto* h = headerOf()) h->UpdateCashValue(e.Key, BigInteger(0));
    }));
    Disposables().Add(wallet.ObserveReplace().Subscribe([headerOf](const auto& e) {
      if (auto* h = headerOf()) h->UpdateCashValue(e.Key, e.NewValue);
    }));
  }

  if (services_.boostOverview) {
    Disposables().Add(services_.boostOverview->Overview().Subscribe(
        [this](const Mintwell::BoostOverview::OverviewTuple& o) {
          auto* v = LiveView();
          // Updates that arrive while the view is hidden are dropped, not stored.
          if (v == nullptr || !v->Visible()) return;
          auto* h = v->headerCurrencyList.Get();
          if (h == nullptr) return;
          const auto cells = h->GetItems();
          // Cell 0 is the idle rate and cell 1 the stage's cash, as SetupCashValue orders them.
          // The size checks allow a header with fewer cells; super cash gets no boost.
          if (!cells.empty()) {
            cells[0]->SetBoostDuration(o.idleIncome.remaining);
            cells[0]->SetMultiplier(o.idleIncome.multiplier, MultiplierFormat);
          }
          if (cells.size() >= 2) {
            cells[1]->SetBoostDuration(o.income.remaining);
            cells[1]->SetMultiplier(o.income.multiplier, MultiplierFormat);
          }
        }));
  }
}

// Falls back to the literal "super" when there is no data manager to ask.
std::string MainViewController::SuperCashKey() const {
  return services_.dataManager ? services_.dataManager->Default(SuperCashKeyName) : std::string("super");
}

// Prefers the stage that is running and falls back to the saved one; empty when neither is
// available.
std::string MainViewController::ActiveStageId() const {
  if (services_.nodeFactoryCollection) {
    if (auto factory = services_.nodeFactoryCollection->ActiveFactory(); factory && factory->Stage())
      return factory->Stage()->Name();
  }
  return services_.playerSaveDataManager ? services_.playerSaveDataManager->CurrentStageId() : std::string();
}

void MainViewController::OnIdleRateTick() {
  auto* view = LiveView();
  if (view == nullptr || !view->Visible() || !services_.idleCashCalculator) return;
  auto* header = view->headerCurrencyList.Get();
  if (header == nullptr) return;
  // Asks for ten times the span SetupCashValue uses and scales by 0.1, which keeps a digit that
  // whole numbers would lose. With r10 = 40 the header gets 4; with r10 = 3, r is 0 and the float
  // branch shows 0.3.
  const BigInteger r10 = services_.idleCashCalculator->CalculateIdleCashRate(ActiveStageId(), 10000);
  const BigInteger r = Mintwell::NumberUtil::Scale(r10, 0.1);
  if (!r10.IsZero() && r.IsZero()) {
    // Less than one unit a second: the header shows the fraction.
    header->UpdateCashValueByFloat(IdleKey, static_cast<float>(r10.ToDouble() * 0.1));
  } else {
    header->UpdateCashValue(IdleKey, r);
  }
}

void MainViewController::OnResume() {
  if (auto* screen = FactoryScreen()) screen->CallIdleIncomePanel();
  if (services_.zephraMediationController)
    Mintwell::PlacementIds::PreloadAds(*services_.zephraMediationController);
  // Nobody waits for the check. If the app resumes again meanwhile, the next check queues on
  // appVersionSemaphore.
  Platform::Forget(CheckAppVersionAsync());
}

void MainViewController::SetupCashValue() {
  auto* view = LiveView();
  HeaderCurrencyList* header = view != nullptr ? view->headerCurrencyList.Get() : nullptr;
  if (header == nullptr) return;
  std::string stageId;
  std::string stageCurrency;
  // Takes both values from the active factory, without ActiveStageId's fallback to the save,
  // because the currency comes from the same stage object. With no factory both stay empty and the
  // idle cell shows 0.
  if (services_.nodeFactoryCollection) {
    if (auto factory = services_.nodeFactoryCollection->ActiveFactory(); factory && factory->Stage()) {
      stageId = factory->Stage()->Name();
      stageCurrency = factory->Stage()->Currency();
    }
  }
  const std::string superKey = SuperCashKey();
  auto walletValue = [this](const std::string& key) {
    BigInteger value;
    if (services_.inventoryManager && services_.inventoryManager->Wallet())
      services_.inventoryManager->Wallet()->TryGetValue(key, value);
    return value;
  };
  auto cell = [this](const std::string& name, BigInteger value) {
    HeaderCurrencyItemData data;
    data.currencyName = name;
    if (services_.iconManager) {
      data.currencyIcon = services_.iconManager->GetCashIcon(name);
      // The label picture is looked up under a prefixed name: for the key "super" that is
      // "label_super".
      data.currencyLabel = services_.iconManager->GetResources("label_" + name, "Cashes");
    }
    data.resourceValue = std::move(value);
    return data;
  };
  // Gives whole units only; a rate below one appears as a fraction from the next OnIdleRateTick.
  const BigInteger idle = services_.idleCashCalculator && !stageId.empty()
                              ? services_.idleCashCalculator->CalculateIdleCashRate(stageId, 1000)
                              : BigInteger(0);
  // The order is fixed: idle rate, stage cash, super cash. The boost handler in BindHeader relies
  // on these positions.
  header->SetData({cell(IdleKey, idle), cell(stageCurrency, walletValue(stageCurrency)),
                   cell(superKey, walletValue(superKey))});
}

void MainViewController::UpdateMainGameTopBarButtons() {
  auto* view = LiveView();
  if (view == nullptr) return;
  if (auto* prestige = view->reincarnateButton.Get()) {
    // The id goes in first, because Refresh looks up the name from the stored id.
    prestige->SetPrestigeButtonData(ActiveStageId());
    prestige->Refresh(services_.localizationManager.get());
  }
}

void MainViewController::Refresh() {
  ViewController::Refresh();
  SetupCashValue();
  UpdateMainGameTopBarButtons();
}

// Returns null for page 0, for an index outside the table and for a page with no controller;
// ShowPage, HidePage and Start all take null as nothing to do.
MainViewController::ScreenController MainViewController::PageController(int index) const {
  switch (index) {
    case MainView::SHOP_PAGE:
      return services_.shopViewController;
    case MainView::MAP_PAGE:
      return services_.mapViewController;
    case MainView::RESEARCH_PAGE:
      return services_.researchViewController;
    case MainView::SUPER_MANAGER_PAGE:
      return services_.superManagerViewController;
    case MainView::OUTFIT_PAGE:
      return services_.outfitViewController;
    case MainView::OPEN_CHEST_PAGE:
      return services_.openChestViewController;
    case MainView::BOOST_OVERVIEW_PAGE:
      return services_.boostOverviewViewController;
    default:
      return nullptr;
  }
}

void MainViewController::ShowPage(int index) {
  // The factory screen is not shown or hidden like the other pages; coming back to it only
  // refreshes what it displays.
  if (index == 0) {
    if (gameViewController_) gameViewController_->Refresh();
    return;
  }
  auto controller = PageController(index);
  if (!controller) return;
  controller->Show(true, false);
  // The map is the one page that is also refreshed each time it is shown.
  if (index == MainView::MAP_PAGE) controller->Refresh();
}

void MainViewController::HidePage(int index) {
  // For page 0 this does nothing, so the factory stays visible under the page that opens.
  if (auto controller = PageController(index)) controller->Show(false, false);
}

void MainViewController::GoTo(int index, bool hide) {
  // Must run before the base call, while the history's last entry is still the page being left.
  // From the map to the shop: hide 2, let the base record 1, show 1. With hide false the earlier
  // page's controller stays shown, though the base is passed true either way.
  if (hide && !History().empty()) HidePage(History().back());
  ViewController::GoTo(index, true);
  ShowPage(index);
  if (auto* view = LiveView())
    if (auto* back = view->BackButton.Get()) back->GameObject().SetActive(false);
}

void MainViewController::GoBack() {
  // The history's end is read twice, before and after the base steps back. With history 0, 2 this
  // hides the map, the base drops 2, and ShowPage(0) refreshes the factory.
  if (!History().empty()) HidePage(History().back());
  ViewController::GoBack();
  if (!History().empty()) ShowPage(History().back());
  if (auto* view = LiveView())
    if (auto* back = view->BackButton.Get()) back->GameObject().SetActive(false);
}

// Compares the link's authority with each known route exactly. An unknown route changes no page
// but still reaches the ad preload at the end, as every route does.
void MainViewController::HandleDeepLinkReceived(const DeepLink::DeepLinkEventArgs& args) {
  const std::string& route = args.Authority;
  // Called before GoTo, so the shared boost page already has its mode when it is shown. Does
  // nothing if the controller lacks the interface.
  auto setBoostMode = [this](bool idleCash) {
    if (auto* page = dynamic_cast<IBoostOverviewPage*>(services_.boostOverviewViewController.get()))
      page->SetIdleCash(idleCash);
  };
  if (route == "game") {
    while (CanGoBack()) GoBack();
  } else if (route == "back") {
    GoBack();
  } else if (route == "shop") {
    GoTo(MainView::SHOP_PAGE, true);
    // Scrolls after GoTo, once the page is up, to the group named in the link's queries, such as
    // the "group name" that the header's "+" button sends.
    if (auto* shop = dynamic_cast<IShopPage*>(services_.shopViewController.get()))
      shop->SnapScrollRectToGroup(args.Queries);
  } else if (route == "map") {
    GoTo(MainView::MAP_PAGE, true);
  } else if (route == "research") {
    GoTo(MainView::RESEARCH_PAGE, true);
  } else if (route == "super_manager") {
    GoTo(MainView::SUPER_MANAGER_PAGE, true);
  } else if (route == "outfit") {
    GoTo(MainView::OUTFIT_PAGE, true);
  } else if (route == "open_chest") {
    GoTo(MainView::OPEN_CHEST_PAGE, true);
  } else if (route == "boost_overview") {
    setBoostMode(false);
    GoTo(MainView::BOOST_OVERVIEW_PAGE, true);
  } else if (route == "idle_cash_boost_overview") {
    setBoostMode(true);
    GoTo(MainView::BOOST_OVERVIEW_PAGE, true);
  } else if (route == "rating_popup") {
    while (CanGoBack()) GoBack();
    // A link without a currency leaves this empty, and IsRewardCurrency then refuses it.
    const auto found = args.Queries.find("currency");
    const std::string currency = found != args.Queries.end() ? found->second : std::string();
    BigInteger amount;
    // Text that does not parse is reset to 0, which passes the range check below, so the popup
    // still opens for a valid currency.
    if (const auto text = args.Queries.find("amount"); text != args.Queries.end()) {
      // A malformed amount counts as none.
      if (!BigInteger::TryParse(text->second, amount)) amount = BigInteger(0);
    }
    // The popup pays what the link carries: only a currency of the game, and never more than a
    // rating reward is worth.
    if (!IsRewardCurrency(currency) || amount < BigInteger(0) || amount > BigInteger(MaxRatingRewardAmount)) {
      Log::Warning("Refused a rating reward of " + amount.ToString() + " \"" + currency + "\"");
    } else if (auto* screen = FactoryScreen()) {
      screen->ShowRatingPopup(currency, amount);
    }
  }
  if (services_.zephraMediationController)
    Mintwell::PlacementIds::PreloadAds(*services_.zephraMediationController);
}

// Accepts "super" outright, then any currency that a stage or a map uses, and last any key the
// wallet already holds. An empty name is refused before the tables are searched.
bool MainViewController::IsRewardCurrency(const std::string& currency) const {
  if (currency == "super") return true;
  if (currency.empty()) return false;
  if (services_.dataManager) {
    for (const auto& stage : services_.dataManager->StageData()->Values())
      if (stage->Currency() == currency) return true;
    for (const auto& map : services_.dataManager->MapData()->Values())
      if (map->Currency() == currency) return true;
  }
  return services_.inventoryManager && services_.inventoryManager->Wallet() &&
         services_.inventoryManager->Wallet()->ContainsKey(currency);
}

// Null when the view or its header is gone. The item belongs to the header, so callers should not
// keep the pointer.
HeaderCurrencyItem* MainViewController::GetHeaderCurrencyItem(const std::string& currencyKey) const {
  auto* view = LiveView();
  HeaderCurrencyList* header = view != nullptr ? view->headerCurrencyList.Get() : nullptr;
  return header != nullptr ? header->Item(currencyKey) : nullptr;
}

// MainViewBuilder creates the canvas at normalSortingOrder; a caller that raises the view has to
// pass that value to put it back.
void MainViewController::SwitchSortingOrder(int sortingOrder) {
  if (auto* view = LiveView()) view->SwitchOrder(sortingOrder);
}

Task<void> MainViewController::ShowTaskNoticeAsync(std::string text, Platform::CancellationToken token) {
  return ShowTaskNoticeAsync(shared_, std::move(text), std::move(token));
}

// Static and with parameters by value, so everything it needs lives in the coroutine's frame and
// not in the controller or the caller.
Task<void> MainViewController::ShowTaskNoticeAsync(std::shared_ptr<Shared> shared, std::string text,
                                                   Platform::CancellationToken token) {
  // Held until the coroutine ends, so a second notice waits until the first has slid out and
  // cannot overwrite its text.
  auto permit = co_await shared->taskNoticeSemaphore.LockAsync();
  // Returns null when the view, its notice or the runner is missing; the caller then skips the
  // motion and carries on.
  auto slide = [&shared](float x, Platform::Ease ease) -> Platform::Tween* {
    MainView* view = shared->View();
    auto* rect = view != nullptr ? view->TaskNoticeTransform.Get() : nullptr;
    if (rect == nullptr || shared->runner == nullptr) return nullptr;
    std::weak_ptr<Platform::Component> alive = rect->weak_from_this();
    auto& tween = shared->runner->To([rect] { return rect->AnchoredPosition().x; },
                                     [rect](const float& value) {
                                       auto position = rect->AnchoredPosition();
                                       position.x = value;
                                       rect->SetAnchoredPosition(position);
                                     },
                                     x, TaskNoticeSlideSeconds);
    // The getter and setter above use a bare rect pointer. This check tells the runner when the
    // rect is gone, so the tween does not write to a freed object.
    tween.SetAlive([alive] { return !alive.expired(); });
    tween.SetEase(ease);
    return &tween;
  };
  if (MainView* view = shared->View()) {
    // Text and unfinished mark are set while the notice is still off screen, so the previous
    // notice's content does not slide in.
    if (auto* label = view->TaskNoticeText.Get()) label->SetText(text);
    if (auto* symbol = view->TaskNoticeSymbolImage.Get()) symbol->SetSprite(view->TaskNoticeUnfinishedSprite);
  }
  if (auto* in = slide(0.0f, Platform::Ease::OutExpo)) co_await Tweening::GetAwaiter(*in);
  // Cancelling the token is how the caller reports the task as done: it ends this wait and leads
  // on to the completed mark and the slide out, not to an abort.
  while (!token.IsCancellationRequested()) {
    // Once the controller is disposed, the notice is left where it is; returning also frees the
    // lock.
    if (!shared->alive) co_return;
    co_await Platform::NextFrame();
  }
  if (MainView* view = shared->View())
    if (auto* symbol = view->TaskNoticeSymbolImage.Get()) symbol->SetSprite(view->TaskNoticeCompletedSprite);
  // Ends at the x where MainViewBuilder parked the notice, ready for the next one.
  if (auto* out = slide(UI::Kit::Theme::SlideAway, Platform::Ease::InExpo))
    co_await Tweening::GetAwaiter(*out);
}

Task<void> MainViewController::CheckAppVersionAsync() { return CheckAppVersionAsync(shared_); }

Task<void> MainViewController::CheckAppVersionAsync(std::shared_ptr<Shared> shared) {
  // Resumes in quick succession take turns here, so two dialogs cannot be open at once.
  auto permit = co_await shared->appVersionSemaphore.LockAsync();
  auto& remote = *shared->remoteConfig;
  // Without a reachable, ready service there is nothing fresh to compare against.
  if (remote.Reachability() == Platform::NetworkReachability::NotReachable || !remote.IsReady()) co_return;
  // Only values that came new since the boot's check can change its answer.
  const bool activated =
      co_await remote.FetchRemoteConfigAndActivateAsync(Platform::IRemoteConfig::DefaultCacheExpiration);
  // alive is read again because the controller may have been disposed during the fetch. If nothing
  // new was activated, no comparison is made.
  if (!activated || !shared->alive ||
      CheckAppVersion(remote, shared->versionSettings) != AppVersionCheckResult::Mismatch)
    co_return;
  const auto& texts = *shared->texts;
  auto dialog = shared->alertDialogFactory->Create("", texts.Get("APP_VERSION_NOT_MATCH", "Common"),
                                                   texts.Get("GO", "Common"));
  // Waits for the dialog to finish before the store opens, then checks alive once more, since the
  // player may take any length of time.
  co_await dialog->ShowAsync();
  if (!shared->alive) co_return;
  // The address is optional: with none, the failure is logged and the flow goes on.
  if (const auto url = StoreUrl(remote, shared->versionSettings)) {
    if (shared->urlOpener && !shared->urlOpener->OpenURL(*url))
      Log::Error("Could not open the store page " + *url);
  } else {
    Log::Error("No acceptable store address is configured");
  }
  // Reached on both branches, even when the store did not open, so a mismatch always leads back to
  // the preload scene.
  shared->loadingViewController->LoadScene("Scenes/Preload", false);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers

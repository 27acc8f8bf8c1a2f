// The factory screen's popups that end in a reward or a stage change: the idle income and its
// doubled collection, the doubled-forever package, prestige, the congratulation and rating
// rewards and the objectives popup.
#include "App/Boot/AppVersionCheck.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/RewardOperations.h"
#include "App/Operations/StageOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Prestige/PrestigeController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "FactoryScene/InGame/InGameController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Panels/IdleIncomeAdCollectedPanel.h"
#include "MainScene/Panels/IdleIncomePanel.h"
#include "MainScene/Panels/InGameCongratulationRewardPanel.h"
#include "MainScene/Panels/InGameReincarnatedPanel.h"
#include "MainScene/Panels/MainSceneData.h"
#include "MainScene/Panels/MessagePrompt.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Common/SuccessPopups.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Platform::BigInteger;
using Views::GameView;

namespace {

// The app's identifier in the store; the store's host comes from the version settings.
constexpr const char* ApplicationId = "velmora.grillhaus";

// Falls back to default-constructed settings when there is no container or nothing is bound, so a
// caller gets an address in either case. The host is whatever StoreHost then holds; the scheme,
// path and application id are fixed here.
std::string StoreDetailsAddress(Platform::DiContainer* container) {
  AppVersionSettings settings;
  if (container != nullptr)
    if (auto bound = container->TryResolve<AppVersionSettings>()) settings = *bound;
  return "https://" + settings.StoreHost + "/store/apps/details?id=" + ApplicationId;
}

// A free coroutine taking both arguments by value, so its frame keeps the banner task and the
// callback alive until the player answers. A capturing lambda coroutine would lose its captures
// once the temporary closure is gone. When the banner yields false the callback is dropped and
// nothing changes.
Platform::Task<void> OfferDoubleIdleForeverAsync(Platform::Task<bool> banner, std::function<void()> bought) {
  if (co_await banner) bought();
}

}  // namespace

// The panel gets its reward before the page changes, so it opens with the right currency and
// amount. The page change is requested even when the panel is missing.
void GameViewController::ShowRatingPopup(const std::string& currency, const BigInteger& amount) {
  if (GameView* view = LiveView())
    if (auto* panel = view->inGameCongratulationRewardRatingPanel.Get()) panel->SetData(currency, amount);
  GoTo(GameView::IN_GAME_CONGRATULATION_REWARD_RATING_PANEL, true);
}

// Leaves the panel as it was when a service is missing or the current stage id has no entry in the
// stage data. TryGetValue fills the pointer only on success, which is why the dereference sits
// inside the condition.
void GameViewController::FillPrestigePanel() {
  GameView* view = LiveView();
  auto* panel = view != nullptr ? view->inGameReincarnatedPanel.Get() : nullptr;
  if (panel == nullptr || !services_.dataManager || !services_.playerSaveDataManager) return;
  std::shared_ptr<Mintwell::Stage> stage;
  if (services_.dataManager->StageData()->TryGetValue(services_.playerSaveDataManager->CurrentStageId(),
                                                      stage))
    panel->SetData(*stage);
}

void GameViewController::SubscribeIdleIncomeAndRewardFlows() {
  GameView* view = LiveView();
  if (view == nullptr) return;
  auto& disposables = Disposables();
  // Shared by the panels that only need to lead back to the factory page when closed. It captures
  // nothing but the controller, so each subscription can hold its own copy.
  const auto toFactory = [this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) {
    GoTo(GameView::IN_GAME_PAGE, true);
  };

  if (auto* panel = view->idleIncomePanel.Get()) {
    // Closing the popup is itself the plain collection: the page goes back to the factory first,
    // then the idle cash is collected undoubled.
    disposables.Add(panel->switchOff.Subscribe([this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) {
      GoTo(GameView::IN_GAME_PAGE, true);
      CollectIdleCash(false);
    }));
    disposables.Add(panel->adsBoostButtonClicked.Subscribe(
        [this](Views::IdleIncomePanel&) { Platform::Forget(ShowIdleCashAdAsync()); }));
    disposables.Add(panel->goPurchaseBonusButtonClicked.Subscribe([this](Views::IdleIncomePanel&) {
      GameView* live = LiveView();
      if (live == nullptr || !services_.shopViewController || !services_.iapBannerFullPanelViewController)
        return;
      // The banner panel is given its package before ShowAsync is called in the next statement, so
      // it does not open on an earlier package.
      services_.shopViewController->SendDataToIAPBannerFullPagePanel(
          services_.shopPackageManager->GetPackageData(live->doubleIdleForeverId));
      Platform::Forget(
          OfferDoubleIdleForeverAsync(services_.iapBannerFullPanelViewController->ShowAsync(), [this] {
            // The banner can stay open for long, so the view is looked up again instead of reusing
            // the pointer from the click.
            GameView* after = LiveView();
            if (after == nullptr || !services_.operations) return;
            // Both figures are only quoted here, so that the next panel can show the plain amount
            // beside the doubled one. The cash itself is collected when that panel is closed or
            // its button pressed.
            const auto plain = services_.operations->rewards->QuoteIdleCashCollect(false);
            const auto doubled = services_.operations->rewards->QuoteIdleCashCollect(true);
            // Only an unknown target ends the flow here; a doubled quote refused for another
            // reason still opens the panel. The refusal is read only after IsAllowed has returned
            // false, because an allowed quote need not carry one.
            if (!doubled.IsAllowed() && doubled.refusal->reason == Operations::RefusalReason::UnknownTarget)
              return;
            if (auto* collected = after->idleIncomeAdCollectedPanel.Get())
              collected->SetData(doubled.currency, plain.amount, doubled.amount);
            // The save is started but not awaited, so the panel opens without waiting for the
            // write to finish.
            Platform::Forget(services_.playerSaveDataManager->WritePlayerSaveAsync(false));
            GoTo(GameView::IDLE_INCOME_AD_COLLECTED_PANEL, true);
          }));
    }));
  }

  if (auto* panel = view->idleIncomeAdCollectedPanel.Get()) {
    // Closing the panel and pressing its button lead to the same doubled collection, so a player
    // who dismisses it does not fall back to the plain amount.
    const auto collectDoubled = [this] {
      GoTo(GameView::IN_GAME_PAGE, true);
      CollectIdleCash(true);
    };
    disposables.Add(panel->switchOff.Subscribe(
        [collectDoubled](UI::ViewPanel&, const UI::SwitchOffEventArgs&) { collectDoubled(); }));
    disposables.Add(panel->collectButtonClicked.Subscribe(
        [collectDoubled](Views::IdleIncomeAdCollectedPanel&) { collectDoubled(); }));
  }

  if (auto* panel = view->inGameReincarnatedPanel.Get()) {
    disposables.Add(panel->switchOff.Subscribe(toFactory));
    disposables.Add(panel->prestigeButtonClicked.Subscribe(
        [this](Views::InGameReincarnatedPanel&,
               const Views::InGameReincarnatedPanel::PrestigeButtonClickedEventArgs& e) {
          // A refusal tells the player itself.
          if (!services_.operations || !services_.operations->stages->Prestige(e.stageId).IsAllowed()) return;
          // The stage is reloaded at its reset levels once the player closed the popup.
          auto reload = [this, stageId = e.stageId] {
            // Runs after the prestige has already been carried out. The stage id is a captured
            // copy because the event arguments last only as long as the click, while the map id is
            // read when the reload starts.
            GoTo(GameView::IN_GAME_PAGE, true);
            Platform::Forget(services_.inGameController->ChangeStageAsync(
                services_.playerSaveDataManager->CurrentMapId(), stageId, true));
          };
          GameView* live = LiveView();
          auto* popupTemplate = live != nullptr ? live->prestigeSuccessfulPopupPrefab.Get() : nullptr;
          // Without a popup to wait for, the reload must run at once; otherwise the prestige would
          // be done while the factory still showed the stage as it was before.
          if (popupTemplate == nullptr || !services_.successfulPopupViewController) {
            reload();
            return;
          }
          auto& popup = services_.successfulPopupViewController->GetPopup(*popupTemplate);
          // The rates and the reward come from the click's arguments, not from a new query, since
          // the prestige has already been applied by now.
          popup.SetData(e.stageId, e.originRate, e.newRate, e.rewardCurrency, e.rewardValue);
          Platform::Forget(SuccessfulPopupViewController::ShowThenAsync(popup, std::move(reload)));
        }));
  }

  // The congratulation panels pay their reward as they hide, so closing them is enough; super
  // cash then flies from the reward to the header.
  const auto flyToHeader = [this](const std::string& currency, const BigInteger& amount,
                                  Platform::Gui::RectTransform* from) {
    // The completion callback is empty because the flight is only an effect here: the panel pays
    // the reward itself.
    TriggerCurrencyCollectToHeaderAnim(currency, amount, from, [] {});
  };
  // Both panels share one class and differ only in the rating button, which is subscribed
  // separately below. Either may be absent from the view.
  for (auto* panel :
       {view->inGameCongratulationRewardPanel.Get(), view->inGameCongratulationRewardRatingPanel.Get()}) {
    if (panel == nullptr) continue;
    disposables.Add(panel->switchOff.Subscribe(toFactory));
    panel->SetFlyToHeader(flyToHeader);
    // The panel may outlive the controller: it must not call into it then.
    Platform::Gui::ComponentRef<Views::InGameCongratulationRewardPanel> ref;
    ref.Set(panel);
    // Runs when the controller's subscriptions are disposed and replaces the handler with an empty
    // one. The component reference covers the opposite order as well: if the panel went first, Get
    // returns null and nothing is touched.
    disposables.Add(Platform::Disposable([ref] {
      if (auto* live = ref.Get()) live->SetFlyToHeader({});
    }));
  }
  if (auto* panel = view->inGameCongratulationRewardRatingPanel.Get()) {
    disposables.Add(panel->rateButtonOnClick.Subscribe(
        [this](Views::InGameCongratulationRewardPanel&,
               const Views::InGameCongratulationRewardPanel::RateButtonEventArgs&) {
          // The page returns to the factory before the store opens, so the game is already there
          // when the player comes back. With no opener bound, the button only closes the popup.
          GoTo(GameView::IN_GAME_PAGE, true);
          if (auto opener =
                  Container() != nullptr ? Container()->TryResolve<Platform::IUrlOpener>() : nullptr)
            opener->OpenURL(StoreDetailsAddress(Container()));
        }));
  }
  if (auto* panel = view->objectiveRewardPopupPanel.Get())
    disposables.Add(panel->switchOff.Subscribe(toFactory));
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers

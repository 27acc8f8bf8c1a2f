// The factory screen's reward and ad flows: the idle income offered on return and collected
// plain or doubled, instant cash and super-cash rewards flying to the header, and the three
// rewarded videos (income boost, doubled idle income, barrier speed-up). Money is credited when
// the icons land; a video grants nothing unless it ends in success.
#include <optional>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/BarrierOperations.h"
#include "App/Operations/RewardOperations.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Main/MainViewController.h"
#include "MainScene/Panels/IdleIncomeAdCollectedPanel.h"
#include "MainScene/Panels/IdleIncomePanel.h"
#include "MainScene/Panels/InGameLevelUpPanel.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Tasks/WhenAll.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Common/SuccessPopups.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Platform::BigInteger;
using Views::GameView;
using VideoRewardResult = Mintwell::RewardedVideoController::VideoRewardResult;

namespace {

// The placement names passed to the video controller, one for each of the three video flows below.
// Each flow grants its own reward after its own placement, so a name moved to another flow would
// be reported under the wrong placement.
constexpr const char* WatchAdBoostPlacement = "WatchAdBoost";
constexpr const char* IdleIncomeX2Placement = "IdleIncomeX2";
constexpr const char* SpeedUpBarrierPlacement = "SpeedUpBarrier";

// The root controller holds this one, so it is looked up when needed rather than held.
std::shared_ptr<MainViewController> RootController(Platform::DiContainer* container) {
  // A missing container gives null here, so callers test the pointer before they use it.
  return container != nullptr ? container->TryResolve<MainViewController>() : nullptr;
}

// The screen's video flows end with its scene: a video that answers after the scene has gone
// resumes nothing of it.
Platform::Task<Mintwell::RewardedVideoController::VideoReward> WatchVideoAsync(
    Mintwell::RewardedVideoController& videos, const char* placement, Platform::DiContainer* container) {
  // Without a container there is no lifetime to follow, so a default token takes its place and the
  // same call works for both cases.
  return Platform::WithCancellation(
      videos.StartRewardedVideoAdAsync(placement),
      container != nullptr ? container->Lifetime() : Platform::CancellationToken{});
}

// The game clock's time; without that clock the notification is not scheduled, and the log says so.
std::optional<Platform::DateTime> GameNow(const std::shared_ptr<Mintwell::GameTimeManager>& clock,
                                          const char* notification) {
  // The empty optional tells the caller to skip its notification and go on with the rest of the
  // flow. The name passed in serves only the log text.
  if (clock) return clock->Now();
  Platform::Log::Error(std::string("No game clock: the ") + notification + " notification is not scheduled");
  return std::nullopt;
}

}  // namespace

// Plays the flight to the header and hands the crediting step to the effect as its completion.
// When no flight can start, that step runs at once instead. A caller therefore puts the crediting
// inside the action and nowhere else, or the reward would be paid twice.
void GameViewController::TriggerCurrencyCollectToHeaderAnim(const std::string& key, const BigInteger& value,
                                                            Platform::Gui::RectTransform* spawnPointTransform,
                                                            NextAction action) {
  // The wrapper makes an empty action harmless, so both paths below can call the completion
  // without a test. The action is moved into it and must not be used after this statement.
  NextAction completion = [action = std::move(action)] {
    if (action) action();
  };
  auto front = services_.frontParticleEffectViewController;
  if (!front || spawnPointTransform == nullptr) {
    // Nothing to fly: the reward must still be credited.
    completion();
    // The completion has just run, so leaving here keeps it from also being handed to the effect.
    return;
  }
  auto main = RootController(Container());
  // The destination may be null and is passed on as a pointer. The spawn point is dereferenced
  // below, which is why that one is checked first.
  auto* destination = main ? main->GetHeaderCurrencyItem(key) : nullptr;
  front->CreateCurrencyCollectToHeaderItemEffect(
      key, FrontParticleEffectViewController::SimpleQuantityValue(value), *spawnPointTransform, destination,
      std::move(completion));
}

// Starts the flight at the level-up panel's super-cash picture. With no live view or no such panel
// the start stays null, and the shared method then runs the action at once rather than losing the
// reward.
void GameViewController::TriggerSuperCashRewardCollectEffect(const std::string& key, const BigInteger& value,
                                                             NextAction action) {
  GameView* view = LiveView();
  Platform::Gui::RectTransform* start = nullptr;
  if (view != nullptr)
    if (auto* panel = view->inGameLevelUpPanel.Get()) start = panel->SuperCashRewardTransform();
  TriggerCurrencyCollectToHeaderAnim(key, value, start, std::move(action));
}

void GameViewController::CallIdleIncomePanel() {
  // A running tutorial keeps the offer away. A screen without a tutorial controller counts as
  // having no tutorial.
  if (services_.tutorialController && services_.tutorialController->IsRunningTutorial()) return;
  if (!services_.simulationController->Active() || LiveView() == nullptr || !services_.operations) return;
  // Only the permission is read from this quote. The amounts are quoted again when the page is
  // filled, so they are not carried over from here.
  if (!services_.operations->rewards->QuoteIdleCashCollect(true).IsAllowed()) return;
  if (services_.deepLinkManager) services_.deepLinkManager->Open("game");
  GoTo(GameView::IDLE_INCOME_PANEL, true);
}

// Asks for both quotes and writes them to the page in one call. Quoting goes through a const
// reference and collects nothing. If the simulation, the panel or a service is missing, the page
// is left as it was.
void GameViewController::FillIdleIncomePanel() {
  const auto active = services_.simulationController ? services_.simulationController->Active() : nullptr;
  GameView* view = LiveView();
  auto* panel = view != nullptr ? view->idleIncomePanel.Get() : nullptr;
  if (!active || panel == nullptr || !services_.operations || !services_.idleCashCalculator) return;
  const auto& rewards = *services_.operations->rewards;
  const auto boosted = rewards.QuoteIdleCashCollect(true);
  const auto plain = rewards.QuoteIdleCashCollect(false);
  // The plain amount goes before the boosted one: with quotes of 500 and 1000 the page receives
  // 500, then 1000. The currency comes from the boosted quote and stands for both.
  panel->SetData(boosted.currency, services_.idleCashCalculator->GetIdleTime(*active), plain.amount,
                 boosted.amount);
}

// Quotes, flies the icons, then collects in the completion. The quoted amount only feeds the
// effect, and a refused quote ends the call before any icon flies.
void GameViewController::CollectIdleCash(bool isBoosted) {
  if (!services_.operations) return;
  const auto quote = services_.operations->rewards->QuoteIdleCashCollect(isBoosted);
  if (!quote.IsAllowed()) return;
  // Without a live view the spawn point is null, so the income is collected immediately with no
  // flight.
  GameView* view = LiveView();
  // What is credited is what the entry holds when the icons land.
  TriggerCurrencyCollectToHeaderAnim(
      quote.currency, quote.amount,
      view != nullptr ? view->idleCashEffectSpawnAnchorTransform.Get() : nullptr,
      [rewards = std::weak_ptr(services_.operations->rewards), isBoosted] {
        // The weak pointer keeps a flight from holding the operations alive. If they are gone when
        // the icons land, nothing is collected.
        if (auto live = rewards.lock()) live->CollectIdleCash(isBoosted);
      });
}

// Uses one item of the given id. The quote supplies the currency and cash for the flight, while
// the item itself is used in the completion.
void GameViewController::CollectInstantCash(const std::string& instantCashId) {
  if (!services_.operations) return;
  const auto quote = services_.operations->rewards->QuoteItemUse(instantCashId, 1);
  if (!quote.IsAllowed()) return;
  auto main = RootController(Container());
  // The main screen is raised over the success popup for the flight and lowered again in the
  // completion. The two calls belong together. When there is nothing to fly, the completion runs
  // at once and still restores the normal order.
  if (main) main->SwitchSortingOrder(MainViewController::inFrontOfSuccessfulSortingOrder);
  GameView* view = LiveView();
  TriggerCurrencyCollectToHeaderAnim(
      quote.currency, quote.cash, view != nullptr ? view->idleCashEffectSpawnAnchorTransform.Get() : nullptr,
      [rewards = std::weak_ptr(services_.operations->rewards), main = std::weak_ptr(main), instantCashId] {
        if (auto live = rewards.lock()) live->UseItem(instantCashId, 1);
        // Each pointer is locked on its own, so the sorting order is restored even when the
        // operations have gone.
        if (auto live = main.lock()) live->SwitchSortingOrder(MainViewController::normalSortingOrder);
      });
}

// After a successful video, boosts the widest area the save has fully unlocked, schedules the
// expiry notice, starts a save and then shows the popup. The popup comes last because it is
// awaited: nothing that matters to the reward waits for the player to close it.
Platform::Task<void> GameViewController::ShowBoostAdAsync() {
  auto [result, args] =
      co_await WatchVideoAsync(*services_.rewardedVideoController, WatchAdBoostPlacement, Container());
  if (result != VideoRewardResult::Success) co_return;
  GameView* view = LiveView();
  // A null popup only means that no message is shown; the boost below is applied either way.
  Common::Elements::BoostSuccessfulPopup* popup = nullptr;
  if (view != nullptr && services_.successfulPopupViewController)
    if (auto* popupTemplate = view->boostSuccessfulPopupPrefab.Get())
      popup = &services_.successfulPopupViewController->GetPopup(*popupTemplate);

  const auto& data = *services_.dataManager;
  auto& save = *services_.playerSaveDataManager;
  const auto& texts = *services_.localizationManager;
  const std::string allMap =
      Mintwell::DataManagerExtensions::GetDefaultsConfig(data).Item("BOOST_ALL_UNLOCK_MAP");
  const std::string mapId = save.CurrentMapId();
  const std::string stageId = save.CurrentStageId();
  std::string text;
  // The scopes are tested from widest to narrowest and the first match wins. A save that passes
  // this test gets the atlas boost even if its current map is complete too. One that passes
  // neither test gets a boost on the active simulation alone, with the stage named in the message.
  if (save.IsAllStagesUnlockedOnMap(allMap)) {
    services_.adBoostController->Apply(*Mintwell::DataManagerExtensions::GetNormalAtlasConfig(data));
    text = texts.Get("all_continents_boosted", "Message");
  } else if (save.IsAllStagesUnlockedOnMap(mapId)) {
    services_.adBoostController->Apply(mapId);
    text = Platform::FormatComposite(texts.Get("map_boosted", "Message"), {texts.Get(mapId, "MapName")});
  } else {
    services_.adBoostController->Apply(*services_.simulationController->Active());
    text = Platform::FormatComposite(texts.Get("map_boosted", "Message"), {texts.Get(stageId, "StageName")});
  }
  if (services_.notificationController) {
    // Read after the boost is applied, so the new time is included. The value is in milliseconds:
    // 7200000 left puts the notification two hours after the game clock's present time.
    const int64_t remaining = services_.adBoostController->GetRemainingTime(stageId).first;
    if (const auto now = GameNow(services_.gameTimeManager, "boost expiry"))
      services_.notificationController->AddBoostExpireNotification(
          *now + Platform::TimeSpan::FromMilliseconds(static_cast<double>(remaining)));
  }
  // The save is started but not awaited, so the popup need not wait for the write to finish.
  Platform::Forget(save.WritePlayerSaveAsync(true));
  if (popup != nullptr) {
    popup->SetData(text);
    co_await popup->ShowAsync();
  }
}

// A successful video leads to the page that shows the plain and doubled amounts. Nothing is
// collected in this method.
Platform::Task<void> GameViewController::ShowIdleCashAdAsync() {
  auto [result, args] =
      co_await WatchVideoAsync(*services_.rewardedVideoController, IdleIncomeX2Placement, Container());
  if (result != VideoRewardResult::Success) co_return;
  GameView* view = LiveView();
  // The view is looked up after the wait, because the screen may have changed while the video
  // played.
  if (view == nullptr || !services_.operations) co_return;
  // Both quotes are taken after the video, so the page shows the income as it stands now and not
  // as it stood when the video began.
  const auto plain = services_.operations->rewards->QuoteIdleCashCollect(false);
  const auto boosted = services_.operations->rewards->QuoteIdleCashCollect(true);
  if (auto* panel = view->idleIncomeAdCollectedPanel.Get())
    panel->SetData(boosted.currency, plain.amount, boosted.amount);
  Platform::Forget(services_.playerSaveDataManager->WritePlayerSaveAsync(true));
  GoTo(GameView::IDLE_INCOME_AD_COLLECTED_PANEL, true);
}

// The node id is taken by value because the coroutine suspends: a reference to the caller's string
// could dangle by the time the video ends.
Platform::Task<void> GameViewController::ShowSpeedUpBarrierAdAsync(std::string nodeId) {
  auto [result, args] =
      co_await WatchVideoAsync(*services_.rewardedVideoController, SpeedUpBarrierPlacement, Container());
  if (result != VideoRewardResult::Success) co_return;
  if (services_.operations)
    services_.operations->barriers->SpeedUpBarrier(nodeId, Operations::BarrierSpeedUpKind::Video);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers

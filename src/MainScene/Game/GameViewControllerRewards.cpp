// The factory screen's reward and ad flows: the idle income offered on return and collected
// plain or doubled, instant cash and super-cash rewards flying to the header, and the three
// rewarded videos (income boost, doubled idle income, barrier speed-up). Money is credited when
// the icons land; a video grants nothing unless it ends in success.
#include <optional>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Game/InGameLevelUpPanel.h"
#include "MainScene/Main/MainViewController.h"
#include "MainScene/Panels/IdleIncomeAdCollectedPanel.h"
#include "MainScene/Panels/IdleIncomePanel.h"
#include "MainScene/Panels/SuccessfulPopupViewController.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/AttributeScale.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Common/SuccessPopups.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Platform::BigInteger;
using Views::GameView;
using VideoRewardResult = Mintwell::RewardedVideoController::VideoRewardResult;

namespace {

constexpr const char* WatchAdBoostPlacement = "WatchAdBoost";
constexpr const char* IdleIncomeX2Placement = "IdleIncomeX2";
constexpr const char* SpeedUpBarrierPlacement = "SpeedUpBarrier";

std::string StageCurrency(const Mintwell::DataManager& dataManager, const std::string& stageId) {
  std::shared_ptr<Mintwell::Stage> stage;
  return dataManager.StageData()->TryGetValue(stageId, stage) ? stage->Currency() : std::string();
}

// The first map whose graph holds the stage; none when no map does.
std::shared_ptr<Mintwell::Map> MapOfStage(const Mintwell::DataManager& dataManager,
                                          const std::string& stageId) {
  for (const auto& map : dataManager.MapData()->Values())
    for (const auto* node : map->Values())
      if (node != nullptr && node->Stage() && node->Stage()->StageName() == stageId) return map;
  return nullptr;
}

// The root controller holds this one, so it is looked up when needed rather than held.
std::shared_ptr<MainViewController> RootController(Platform::DiContainer* container) {
  return container != nullptr ? container->TryResolve<MainViewController>() : nullptr;
}

// The game clock's time; without that clock the notification is not scheduled, and the log says so.
std::optional<Platform::DateTime> GameNow(const std::shared_ptr<Mintwell::GameTimeManager>& clock,
                                          const char* notification) {
  if (clock) return clock->Now();
  Platform::Log::Error(std::string("No game clock: the ") + notification + " notification is not scheduled");
  return std::nullopt;
}

}  // namespace

void GameViewController::TriggerCurrencyCollectToHeaderAnim(const std::string& key, const BigInteger& value,
                                                            Platform::Gui::RectTransform* spawnPointTransform,
                                                            NextAction action) {
  NextAction completion = [action = std::move(action)] {
    if (action) action();
  };
  auto front = services_.frontParticleEffectViewController;
  if (!front || spawnPointTransform == nullptr) {
    // Nothing to fly: the reward must still be credited.
    completion();
    return;
  }
  auto main = RootController(Container());
  auto* destination = main ? main->GetHeaderCurrencyItem(key) : nullptr;
  front->CreateCurrencyCollectToHeaderItemEffect(
      key, FrontParticleEffectViewController::SimpleQuantityValue(value), *spawnPointTransform, destination,
      std::move(completion));
}

void GameViewController::TriggerSuperCashRewardCollectEffect(const std::string& key, const BigInteger& value,
                                                             NextAction action) {
  GameView* view = LiveView();
  Platform::Gui::RectTransform* start = nullptr;
  if (view != nullptr)
    if (auto* panel = view->inGameLevelUpPanel.Get()) start = panel->superCashRewardTransform.Get();
  TriggerCurrencyCollectToHeaderAnim(key, value, start, std::move(action));
}

void GameViewController::CallIdleIncomePanel() {
  if (services_.tutorialController && services_.tutorialController->IsRunningTutorial()) return;
  const auto active = services_.simulationController->Active();
  GameView* view = LiveView();
  if (!active || view == nullptr) return;
  const BigInteger boosted = services_.idleCashCalculator->GetIdleCash(*active, true);
  if (boosted.Sign() <= 0) return;
  if (services_.deepLinkManager) services_.deepLinkManager->Open("game");
  const std::string currency = StageCurrency(*services_.dataManager, active->SimulationID());
  const BigInteger plain = services_.idleCashCalculator->GetIdleCash(*active, false);
  const int64_t time = services_.idleCashCalculator->GetIdleTime(*active);
  if (auto* panel = view->idleIncomePanel.Get()) panel->SetData(currency, time, plain, boosted);
  GoTo(GameView::IDLE_INCOME_PANEL, true);
}

void GameViewController::CollectIdleCash(bool isBoosted) {
  const auto active = services_.simulationController->Active();
  if (!active) return;
  const BigInteger amount = services_.idleCashCalculator->GetIdleCash(*active, isBoosted);
  const std::string currency =
      StageCurrency(*services_.dataManager, services_.playerSaveDataManager->CurrentStageId());
  GameView* view = LiveView();
  // What is credited is what the entry holds when the icons land.
  TriggerCurrencyCollectToHeaderAnim(
      currency, amount, view != nullptr ? view->idleCashEffectSpawnAnchorTransform.Get() : nullptr,
      [calculator = services_.idleCashCalculator, simulation = std::weak_ptr(active), isBoosted] {
        if (auto live = simulation.lock()) calculator->CollectIdleCash(*live, isBoosted);
      });
}

void GameViewController::CollectInstantCash(const std::string& instantCashId) {
  const auto active = services_.simulationController->Active();
  if (!active) return;
  auto main = RootController(Container());
  if (main) main->SwitchSortingOrder(MainViewController::inFrontOfSuccessfulSortingOrder);
  const BigInteger amount = services_.instantCashController->GetInstantCashValue(instantCashId, *active);
  const std::string stageId = services_.playerSaveDataManager->CurrentStageId();
  GameView* view = LiveView();
  TriggerCurrencyCollectToHeaderAnim(
      StageCurrency(*services_.dataManager, stageId), amount,
      view != nullptr ? view->idleCashEffectSpawnAnchorTransform.Get() : nullptr,
      [instantCash = services_.instantCashController, data = services_.dataManager,
       save = services_.playerSaveDataManager, main = std::weak_ptr(main), instantCashId, stageId] {
        if (const auto map = MapOfStage(*data, stageId)) instantCash->UseInstantCashItem(instantCashId, *map);
        if (auto live = main.lock()) live->SwitchSortingOrder(MainViewController::normalSortingOrder);
        Platform::Forget(save->WritePlayerSaveAsync(false));
      });
}

Platform::Task<void> GameViewController::ShowBoostAdAsync() {
  auto [result, args] =
      co_await services_.rewardedVideoController->StartRewardedVideoAdAsync(WatchAdBoostPlacement);
  if (result != VideoRewardResult::Success) co_return;
  GameView* view = LiveView();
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
    const int64_t remaining = services_.adBoostController->GetRemainingTime(stageId).first;
    if (const auto now = GameNow(services_.gameTimeManager, "boost expiry"))
      services_.notificationController->AddBoostExpireNotification(
          *now + Platform::TimeSpan::FromMilliseconds(static_cast<double>(remaining)));
  }
  Platform::Forget(save.WritePlayerSaveAsync(true));
  if (popup != nullptr) {
    popup->SetData(text);
    co_await popup->ShowAsync();
  }
}

Platform::Task<void> GameViewController::ShowIdleCashAdAsync() {
  auto [result, args] =
      co_await services_.rewardedVideoController->StartRewardedVideoAdAsync(IdleIncomeX2Placement);
  if (result != VideoRewardResult::Success) co_return;
  const auto active = services_.simulationController->Active();
  GameView* view = LiveView();
  if (!active || view == nullptr) co_return;
  const std::string currency =
      StageCurrency(*services_.dataManager, services_.playerSaveDataManager->CurrentStageId());
  const BigInteger plain = services_.idleCashCalculator->GetIdleCash(*active, false);
  const BigInteger boosted = services_.idleCashCalculator->GetIdleCash(*active, true);
  if (auto* panel = view->idleIncomeAdCollectedPanel.Get()) panel->SetData(currency, plain, boosted);
  Platform::Forget(services_.playerSaveDataManager->WritePlayerSaveAsync(true));
  GoTo(GameView::IDLE_INCOME_AD_COLLECTED_PANEL, true);
}

Platform::Task<void> GameViewController::ShowSpeedUpBarrierAdAsync(std::string nodeId) {
  auto [result, args] =
      co_await services_.rewardedVideoController->StartRewardedVideoAdAsync(SpeedUpBarrierPlacement);
  if (result != VideoRewardResult::Success) co_return;
  const auto factory = services_.nodeFactoryCollection->ActiveFactory();
  std::shared_ptr<Mintwell::BaseNode> node;
  if (!factory || !factory->TryGetValue(nodeId, node)) co_return;
  const std::string stageId =
      Mintwell::NodeFactoryUtility::GetActiveStage(*services_.nodeFactoryCollection)->StageName();
  auto& barriers = *services_.nodeBarrierController;
  const int64_t remaining = barriers.GetBarrierRemovalDuration(stageId, nodeId);
  if (remaining < 0) co_return;  // no countdown runs: nothing to speed up
  BigInteger cut(static_cast<long long>(services_.dataManager->generalSettings()->BARRIER_AD_BOOST_DURATION));
  if (const auto& attributes = node->Attributes())
    if (auto multiplier =
            attributes->TryGetValue(Mintwell::AttributeKeys::BARRIER_REMOVAL_AD_BOOST_MULTIPLIER))
      cut = Mintwell::AttributeScale::ScaleBy(cut, multiplier->CurrentValue());
  // A cut beyond what is left ends the countdown now; a notification then would lie in the past.
  const BigInteger rest = BigInteger(static_cast<long long>(remaining)) - cut;
  const int64_t left = rest.Sign() > 0 ? rest.ToInt64() : 0;
  barriers.UpdateBarrierRemovalDuration(stageId, nodeId, left);
  if (services_.notificationController) {
    if (left <= 0)
      services_.notificationController->ClearBarrierUnlockCompleteNotification();
    else if (const auto now = GameNow(services_.gameTimeManager, "barrier removal"))
      services_.notificationController->AddBarrierUnlockCompleteNotification(
          *now + Platform::TimeSpan::FromMilliseconds(static_cast<double>(left)));
  }
  Platform::Forget(services_.playerSaveDataManager->WritePlayerSaveAsync(true));
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers

// The factory screen's answers to the player's operations, whoever called them: a refusal with a
// message is told as a toast, a sold manager's refund as well; a level-up's super-cash reward
// flies from the level-up page to the header and lands in the wallet; the on-screen layer follows
// what changed; a tap on a manager slot opens that line's manager page.
#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/OperationEvents.h"
#include "App/Operations/PendingCredit.h"
#include "FactoryScene/InGame/InGameController.h"
#include "MainScene/Game/GameViewController.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

void GameViewController::SubscribeOperations() {
  if (!services_.operations || !services_.operations->events) return;
  const auto& events = *services_.operations->events;
  auto& disposables = Disposables();
  disposables.Add(events.OnRefused().Subscribe([this](const Operations::OperationRefused& e) {
    if (e.refusal.IsShown() && services_.localizationManager)
      ShowMessage(Operations::Localize(*services_.localizationManager, e.refusal.message));
  }));
  disposables.Add(events.OnManagerSold().Subscribe([this](const Operations::ManagerSold& e) {
    if (!services_.localizationManager) return;
    ShowMessage(Operations::Localize(
        *services_.localizationManager,
        {"manager_sold",
         "Message",
         {Operations::OperationText{Mintwell::NumberUtil::ToFriendlyString(e.refund), "", {}}}}));
  }));
  disposables.Add(events.OnNodeLeveledUp().Subscribe([this](const Operations::NodeLeveledUp& e) {
    if (e.reward)
      TriggerSuperCashRewardCollectEffect(e.reward->Currency(), e.reward->Amount(),
                                          [reward = e.reward] { reward->Credit(); });
    RefreshGamePlayPanelData();
  }));
  disposables.Add(events.OnBarrierRemoved().Subscribe(
      [this](const Operations::BarrierRemoved&) { RefreshGamePlayPanelData(); }));
  disposables.Add(events.OnManagerSkillUsed().Subscribe(
      [this](const Operations::ManagerSkillUsed&) { RefreshGamePlayPanel(); }));
  disposables.Add(events.OnManagerAssigned().Subscribe(
      [this](const Operations::ManagerAssigned&) { RefreshGamePlayPanel(); }));
  disposables.Add(events.OnManagerUnassigned().Subscribe(
      [this](const Operations::ManagerUnassigned&) { RefreshGamePlayPanel(); }));
  disposables.Add(events.OnManagerHired().Subscribe([this](const Operations::ManagerHired& e) {
    if (e.assigned) RefreshGamePlayPanel();
  }));
  if (services_.inGameController)
    disposables.Add(services_.inGameController->OnManagerSlotClicked().Subscribe(
        [this](const InGameController::NodeArgs& e) { ShowInGameManagerPanel(e.nodeId); }));
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers

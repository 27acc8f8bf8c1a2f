// The factory screen's new production lines and barriers: building the next line with the stage
// currency or with super cash (through the purchase page, or the prompt that sells super cash
// when the wallet is short), and removing a barrier: start, speed-up by video or super cash,
// instant removal and the finished removal's confirmation.
#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/BarrierOperations.h"
#include "App/Operations/LevelUpOperations.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/InGame/InGameController.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Main/MainViewController.h"
#include "MainScene/OnScreen/ActionWidgets.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/Panels/InGamePurchaseUnblockPanel.h"
#include "MainScene/Panels/InGameUnblockNewZonePanel.h"
#include "MainScene/Panels/MainSceneData.h"
#include "Simulation/Nodes/BaseNode.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

using Platform::BigInteger;
using Views::GameView;

void GameViewController::SubscribeNewLineAndBarrierFlows() {
  GameView* view = LiveView();
  if (view == nullptr) return;
  auto& disposables = Disposables();

  auto* unblockPanel = view->inGameUnblockNewZonePanel.Get();
  auto* purchasePanel = view->inGamePurchaseUnblockPanel.Get();
  if (unblockPanel != nullptr)
    disposables.Add(unblockPanel->switchOff.Subscribe(
        [this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) { GoTo(GameView::IN_GAME_PAGE, true); }));
  if (purchasePanel != nullptr)
    disposables.Add(purchasePanel->switchOff.Subscribe(
        [this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) { GoTo(GameView::IN_GAME_PAGE, true); }));

  // Instant removal: the remaining countdown paid in super cash. The panel offers super cash
  // itself when the wallet is short; a short wallet's confirm is refused with its message.
  if (unblockPanel != nullptr)
    disposables.Add(
        unblockPanel->confirmButtonClicked.Subscribe([this](Views::InGameUnblockNewZonePanel& panel) {
          if (services_.operations->barriers
                  ->SpeedUpBarrier(panel.nodeId, Operations::BarrierSpeedUpKind::SuperCash)
                  .IsAllowed())
            GoTo(GameView::IN_GAME_PAGE, true);
        }));

  // Super cash bought through a panel's prompt flies to the header; it builds nothing.
  auto flyToHeader = [this](const std::string& currency, const BigInteger& amount,
                            Platform::Gui::RectTransform* from) {
    TriggerCurrencyCollectToHeaderAnim(currency, amount, from, [this] { RefreshGamePlayPanelData(); });
  };
  // The prompt for a line the wallet cannot build with super cash: bought, the amount flies to
  // the header as from the panel.
  auto offerSuperCash = [this](const BigInteger& price) {
    auto prompt = services_.getSuperCashDialogViewController;
    if (!prompt) return;
    const std::string superCash = SuperCashKey(*services_.dataManager);
    const BigInteger missing = prompt->GetSuperCashPurchaseRequired(price);
    auto success = [this, superCash, missing] {
      GameView* live = LiveView();
      TriggerCurrencyCollectToHeaderAnim(
          superCash, missing, live != nullptr ? live->idleCashEffectSpawnAnchorTransform.Get() : nullptr,
          [this] { RefreshGamePlayPanelData(); });
    };
    Platform::Forget(prompt->PopGetSuperCashDialogAsync(
        price, std::move(success), [] {}, Views::InGamePurchaseUnblockPanel::PromptOrigin));
  };

  for (Views::SuperCashConfirmPanel* panel : {static_cast<Views::SuperCashConfirmPanel*>(unblockPanel),
                                              static_cast<Views::SuperCashConfirmPanel*>(purchasePanel)}) {
    if (panel == nullptr) continue;
    panel->SetFlyToHeader(flyToHeader);
    // The panel may outlive the controller: it must not call into it then.
    Platform::Gui::ComponentRef<Views::SuperCashConfirmPanel> ref;
    ref.Set(panel);
    disposables.Add(Platform::Disposable([ref] {
      if (auto* live = ref.Get()) live->SetFlyToHeader({});
    }));
  }
  if (purchasePanel != nullptr)
    disposables.Add(purchasePanel->confirmButtonClicked.Subscribe(
        [this](Views::InGamePurchaseUnblockPanel&,
               const Views::InGamePurchaseUnblockPanel::ConfirmButtonClickEventArgs& e) {
          services_.inGameController->LevelupNode(e.nodeId, 1, true);
          GoTo(GameView::IN_GAME_PAGE, true);
        }));

  // The on-screen widgets: the next line's build buttons and the barrier widgets.
  auto* layer = view->gamePlayPanel.Get();
  if (layer == nullptr) return;
  if (auto* list = layer->unlockNewLineButtonList.Get())
    disposables.Add(list->ItemClicked.Subscribe([this, offerSuperCash](auto&, const auto& e) {
      // "super cash" names the super-cash button; "coin" the stage currency's.
      if (e.option.find("super") == std::string::npos) {
        services_.inGameController->LevelupNode(e.Data, 1, false);
        return;
      }
      const auto quote = services_.operations->levelUps->QuoteLevelUp(e.Data, 1, true);
      if (quote.refusal && quote.refusal->reason == Operations::RefusalReason::NotEnoughCurrency) {
        offerSuperCash(quote.cost);
        return;
      }
      GoTo(GameView::IN_GAME_PURCHASE_UNBLOCK_PANEL, true);
      if (GameView* live = LiveView())
        if (auto* panel = live->inGamePurchaseUnblockPanel.Get()) panel->SetData(e.Data);
    }));
  auto* barriers = layer->unblockBarrierButtonList.Get();
  if (barriers == nullptr) return;
  disposables.Add(barriers->ItemClicked.Subscribe([this](auto&, const auto& e) {
    if (!e.Data || !services_.inGameController->StartBarrierRemoval(e.Data->NodeID())) return;
    if (GameView* live = LiveView())
      if (auto* panel = live->gamePlayPanel.Get())
        if (auto* widgets = panel->unblockBarrierButtonList.Get())
          if (auto* first = widgets->GetOne()) first->SwitchPage(1);
  }));
  disposables.Add(barriers->adBoostButtonPressed.Subscribe([this](auto&, const auto& node) {
    if (node) Platform::Forget(ShowSpeedUpBarrierAdAsync(node->NodeID()));
  }));
  disposables.Add(barriers->boostButtonPressed.Subscribe([this](auto&, const auto& node) {
    if (!node) return;
    // The page first: a prompt the panel opens and closes at once closes the page after it.
    GoTo(GameView::IN_GAME_UNBLOCK_NEW_ZONE_PANEL, true);
    if (GameView* live = LiveView())
      if (auto* panel = live->inGameUnblockNewZonePanel.Get()) panel->SetData(node->NodeID());
  }));
  disposables.Add(barriers->confirmButtonPressed.Subscribe(
      [this](auto&, const auto& e) { services_.inGameController->RemoveBarrier(e.nodeId); }));
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers

#include "MainScene/Game/GameView.h"

#include "Platform/Gui/Canvas.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

UI::ViewPanel* GameView::PagePanel(int32_t pageId) const {
  Platform::Component* panel = nullptr;
  switch (pageId) {
    case EXTRA_POPUP:
      panel = inGameItemUseConfirmationPanel.GetComponent();
      break;
    case IN_GAME_PAGE:
      panel = gamePlayPanel.GetComponent();
      break;
    case IDLE_INCOME_PANEL:
      panel = idleIncomePanel.GetComponent();
      break;
    case IN_GAME_LEVEL_UP_PANEL:
      panel = inGameLevelUpPanel.GetComponent();
      break;
    case IN_GAME_MANAGER_PANEL:
      panel = inGameManagerPanel.GetComponent();
      break;
    case IN_GAME_OVERVIEW_PANEL:
      panel = inGameOverviewPanel.GetComponent();
      break;
    case IN_GAME_ADS_BOOST_PANEL:
      panel = inGameAdsBoostPanel.GetComponent();
      break;
    case IN_GAME_UNBLOCK_NEW_ZONE_PANEL:
      panel = inGameUnblockNewZonePanel.GetComponent();
      break;
    case IN_GAME_PURCHASE_UNBLOCK_PANEL:
      panel = inGamePurchaseUnblockPanel.GetComponent();
      break;
    case IN_GAME_INVENTORY_PANEL:
      panel = inGameInventoryPanel.GetComponent();
      break;
    case IN_GAME_REINCARNATED_PANEL:
      panel = inGameReincarnatedPanel.GetComponent();
      break;
    case IN_GAME_SETTING_PANEL:
      panel = inGameSettingPanel.GetComponent();
      break;
    case IDLE_INCOME_AD_COLLECTED_PANEL:
      panel = idleIncomeAdCollectedPanel.GetComponent();
      break;
    case IN_GAME_CONGRATULATION_REWARD_PANEL:
      panel = inGameCongratulationRewardPanel.GetComponent();
      break;
    case IN_GAME_CONGRATULATION_REWARD_RATING_PANEL:
      panel = inGameCongratulationRewardRatingPanel.GetComponent();
      break;
    case OBJECTIVE_REWARD_POPUP_PANEL:
      panel = objectiveRewardPopupPanel.GetComponent();
      break;
    default:
      break;
  }
  return dynamic_cast<UI::ViewPanel*>(panel);
}

Platform::Tween& GameView::PlayTween(int /*index*/, bool /*show*/) { return EmptyTween(); }

void GameView::ModifyCanvasSortingLayer(int sortOrder) {
  if (auto* canvas = GetCanvas()) canvas->SetSortingOrder(sortOrder);
}

int GameView::CanvasSortingOrder() const {
  auto* canvas = GetCanvas();
  return canvas != nullptr ? canvas->SortingOrder() : 0;
}

void GameView::ForEachRef(const Platform::RefVisitor& visit) {
  UI::View::ForEachRef(visit);
  visit(gamePlayPanel, idleIncomePanel, inGameLevelUpPanel, inGameManagerPanel, inGameOverviewPanel,
        inGameAdsBoostPanel, inGameUnblockNewZonePanel, inGamePurchaseUnblockPanel, inGameInventoryPanel,
        inGameReincarnatedPanel, inGameSettingPanel, idleIncomeAdCollectedPanel,
        inGameCongratulationRewardPanel, inGameCongratulationRewardRatingPanel, objectiveRewardPopupPanel,
        inGameItemUseConfirmationPanel, idleCashEffectSpawnAnchorTransform, topLeftArrowButton,
        bottomRightArrowButton, zoomInButton, zoomOutButton, shopButton, bagButton, adsButton, statusButton,
        mapButton, shopPromptButtonDataList, itemUsedSuccessfulPopupPrefab, prestigeSuccessfulPopupPrefab,
        boostSuccessfulPopupPrefab);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

/*
 * Ties each page id of the factory screen to the view field that holds its panel, in one table
 * fixed at compile time. Pages() exposes that table to callers, and PagePanel() goes through it
 * too, so an id's panel and draw order come from one place. The rest passes the canvas sorting
 * order through and hands the view's references to a visitor.
 */
#include "MainScene/Game/GameView.h"

#include "Platform/Gui/Canvas.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace {

// The field is a template argument, so each row gets its own PanelOf instance and can store a
// plain function pointer. The row holds no panel itself: the field is read when the function is
// called with a view.
template <auto Member>
constexpr UI::Kit::PageRow<GameView> Page(int32_t id, int order) {
  return {id, &UI::Kit::PanelOf<GameView, Member>, order};
}

// Orders have three steps: 0 for the on-screen layer, 1 for the ordinary pages, 2 for the item-use
// overlay. IN_GAME_BOOST_OVERVIEW_PANEL (9) has no row, so PagePanel(9) gives null.
constexpr UI::Kit::PageRow<GameView> PageTable[] = {
    Page<&GameView::gamePlayPanel>(GameView::IN_GAME_PAGE, 0),
    Page<&GameView::idleIncomePanel>(GameView::IDLE_INCOME_PANEL, 1),
    Page<&GameView::inGameLevelUpPanel>(GameView::IN_GAME_LEVEL_UP_PANEL, 1),
    Page<&GameView::inGameManagerPanel>(GameView::IN_GAME_MANAGER_PANEL, 1),
    Page<&GameView::inGameOverviewPanel>(GameView::IN_GAME_OVERVIEW_PANEL, 1),
    Page<&GameView::inGameAdsBoostPanel>(GameView::IN_GAME_ADS_BOOST_PANEL, 1),
    Page<&GameView::inGameUnblockNewZonePanel>(GameView::IN_GAME_UNBLOCK_NEW_ZONE_PANEL, 1),
    Page<&GameView::inGamePurchaseUnblockPanel>(GameView::IN_GAME_PURCHASE_UNBLOCK_PANEL, 1),
    Page<&GameView::inGameInventoryPanel>(GameView::IN_GAME_INVENTORY_PANEL, 1),
    Page<&GameView::inGameReincarnatedPanel>(GameView::IN_GAME_REINCARNATED_PANEL, 1),
    Page<&GameView::inGameSettingPanel>(GameView::IN_GAME_SETTING_PANEL, 1),
    Page<&GameView::idleIncomeAdCollectedPanel>(GameView::IDLE_INCOME_AD_COLLECTED_PANEL, 1),
    Page<&GameView::inGameCongratulationRewardPanel>(GameView::IN_GAME_CONGRATULATION_REWARD_PANEL, 1),
    Page<&GameView::inGameCongratulationRewardRatingPanel>(
        GameView::IN_GAME_CONGRATULATION_REWARD_RATING_PANEL, 1),
    Page<&GameView::objectiveRewardPopupPanel>(GameView::OBJECTIVE_REWARD_POPUP_PANEL, 1),
    Page<&GameView::inGameItemUseConfirmationPanel>(GameView::EXTRA_POPUP, 2),
};

}  // namespace

std::span<const UI::Kit::PageRow<GameView>> GameView::Pages() { return PageTable; }

UI::ViewPanel* GameView::PagePanel(int32_t pageId) const {
  // Null has two sources here: no row for the id, or a row whose field is unset, since
  // dynamic_cast passes a null pointer through.
  const auto* row = UI::Kit::FindPage(Pages(), pageId);
  return row != nullptr ? dynamic_cast<UI::ViewPanel*>(row->panel(*this)) : nullptr;
}

Platform::Tween& GameView::PlayTween(int /*index*/, bool /*show*/) { return EmptyTween(); }

void GameView::ModifyCanvasSortingLayer(int sortOrder) {
  if (auto* canvas = GetCanvas()) canvas->SetSortingOrder(sortOrder);
}

// Without a canvas the answer is 0, which a caller can't tell from a real order of 0.
int GameView::CanvasSortingOrder() const {
  auto* canvas = GetCanvas();
  return canvas != nullptr ? canvas->SortingOrder() : 0;
}

void GameView::ForEachRef(const Platform::RefVisitor& visit) {
  UI::View::ForEachRef(visit);
  // A ComponentRef added to the view must be added here as well, or the visitor never sees it. The
  // sound cues, page numbers and id string are not references and stay out.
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

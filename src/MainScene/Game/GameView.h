#pragma once
// The factory screen's view: one page panel per page id over the 3D factory, the buttons
// around it, the anchors effects start from, popup templates and sound cues. The scene sets
// every field; the controller only reads them. Page tweens are empty: the panels are the
// whole visible change of a page switch.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "UI/Kit/PageTable.h"
#include "UI/Views/View.h"

namespace Velmora::Platform {
class AudioClip;
}

namespace Velmora::UI {
class ViewPanel;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class BoostSuccessfulPopup;
class ItemUsedSuccessfulPopup;
class PrestigeSuccessfulPopup;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class GamePlayPanel;
class IdleIncomePanel;
class IdleIncomeAdCollectedPanel;
class InGameLevelUpPanel;
class InGameManagerPanel;
class InGameOverviewPanel;
class InGameAdsBoostPanel;
class InGameUnblockNewZonePanel;
class InGamePurchaseUnblockPanel;
class InGameInventoryPanel;
class InGameReincarnatedPanel;
class InGameCongratulationRewardPanel;
class InGameItemUseConfirmationPanel;
class ShopPromptButtonDataList;

// A sound of the screen: the clip, or when it is unset the name of a clip the audio manager
// loads.
struct SoundCue {
  std::shared_ptr<Platform::AudioClip> clip;
  std::string name;
};

class GameView : public UI::View {
 public:
  // Page ids.
  static constexpr int32_t EXTRA_POPUP = -1;
  static constexpr int32_t IN_GAME_PAGE = 0;
  static constexpr int32_t IDLE_INCOME_PANEL = 1;
  static constexpr int32_t IN_GAME_LEVEL_UP_PANEL = 2;
  static constexpr int32_t IN_GAME_MANAGER_PANEL = 3;
  static constexpr int32_t IN_GAME_OVERVIEW_PANEL = 4;
  static constexpr int32_t IN_GAME_ADS_BOOST_PANEL = 5;
  static constexpr int32_t IN_GAME_UNBLOCK_NEW_ZONE_PANEL = 6;
  static constexpr int32_t IN_GAME_PURCHASE_UNBLOCK_PANEL = 7;
  static constexpr int32_t IN_GAME_INVENTORY_PANEL = 8;
  static constexpr int32_t IN_GAME_BOOST_OVERVIEW_PANEL = 9;
  static constexpr int32_t IN_GAME_REINCARNATED_PANEL = 10;
  static constexpr int32_t IN_GAME_SETTING_PANEL = 11;
  static constexpr int32_t IDLE_INCOME_AD_COLLECTED_PANEL = 12;
  static constexpr int32_t IN_GAME_CONGRATULATION_REWARD_PANEL = 13;
  static constexpr int32_t IN_GAME_CONGRATULATION_REWARD_RATING_PANEL = 14;
  static constexpr int32_t OBJECTIVE_REWARD_POPUP_PANEL = 15;

  // The view's canvas draws over the factory on page 0 and over the main view on the others.
  static constexpr int FactorySortingOrder = 1000;
  static constexpr int PageSortingOrder = 2001;

  // The pages, written once: id, the member that holds the panel, and the draw order among the
  // pages (the on-screen layer under the buttons, the item-use overlay over the bag). Page 9, the
  // boost overview, is a meta page.
  static std::span<const UI::Kit::PageRow<GameView>> Pages();

  // Panels, one per page; page 0 is the on-screen layer over the factory.
  Platform::Gui::ComponentRef<GamePlayPanel> gamePlayPanel;
  Platform::Gui::ComponentRef<IdleIncomePanel> idleIncomePanel;
  Platform::Gui::ComponentRef<InGameLevelUpPanel> inGameLevelUpPanel;
  Platform::Gui::ComponentRef<InGameManagerPanel> inGameManagerPanel;
  Platform::Gui::ComponentRef<InGameOverviewPanel> inGameOverviewPanel;
  Platform::Gui::ComponentRef<InGameAdsBoostPanel> inGameAdsBoostPanel;
  Platform::Gui::ComponentRef<InGameUnblockNewZonePanel> inGameUnblockNewZonePanel;
  Platform::Gui::ComponentRef<InGamePurchaseUnblockPanel> inGamePurchaseUnblockPanel;
  Platform::Gui::ComponentRef<InGameInventoryPanel> inGameInventoryPanel;
  Platform::Gui::ComponentRef<InGameReincarnatedPanel> inGameReincarnatedPanel;
  // The settings and objectives pages are plain pages until their screens exist.
  Platform::Gui::ComponentRef<UI::ViewPanel> inGameSettingPanel;
  Platform::Gui::ComponentRef<IdleIncomeAdCollectedPanel> idleIncomeAdCollectedPanel;
  Platform::Gui::ComponentRef<InGameCongratulationRewardPanel> inGameCongratulationRewardPanel;
  Platform::Gui::ComponentRef<InGameCongratulationRewardPanel> inGameCongratulationRewardRatingPanel;
  Platform::Gui::ComponentRef<UI::ViewPanel> objectiveRewardPopupPanel;
  Platform::Gui::ComponentRef<InGameItemUseConfirmationPanel> inGameItemUseConfirmationPanel;

  // The page the level-up and the manager panel show: 0 to n - 1 the lines, n the elevator,
  // n + 1 the warehouse, for n unlocked floors.
  int32_t levelUpPanelPage = 0;
  int32_t managerPanelPage = 0;
  std::string doubleIdleForeverId = "2xIncomeForever";
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> idleCashEffectSpawnAnchorTransform;

  Platform::Gui::ComponentRef<Platform::Gui::Button> topLeftArrowButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> bottomRightArrowButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> zoomInButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> zoomOutButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> shopButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> bagButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> adsButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> statusButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> mapButton;
  Platform::Gui::ComponentRef<ShopPromptButtonDataList> shopPromptButtonDataList;

  Platform::Gui::ComponentRef<Common::Elements::ItemUsedSuccessfulPopup> itemUsedSuccessfulPopupPrefab;
  Platform::Gui::ComponentRef<Common::Elements::PrestigeSuccessfulPopup> prestigeSuccessfulPopupPrefab;
  Platform::Gui::ComponentRef<Common::Elements::BoostSuccessfulPopup> boostSuccessfulPopupPrefab;

  SoundCue newMachineAudioClip;
  SoundCue levelupMachineAudioClip;
  SoundCue useBoostAudioClip;
  SoundCue useInstantCashAudioClip;
  SoundCue panelOpenAudioClip;

  // The panel of a page id; none for an id outside the table or a panel not set.
  UI::ViewPanel* PagePanel(int32_t pageId) const;

  Platform::Tween& PlayTween(int index, bool show) override;
  using UI::View::PlayTween;
  void ModifyCanvasSortingLayer(int sortOrder);
  // The view canvas's sorting order.
  int CanvasSortingOrder() const;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

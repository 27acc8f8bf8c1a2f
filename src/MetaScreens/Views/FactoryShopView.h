#pragma once
// The shop page's view: the currency header, the snap buttons that scroll to a group, the daily
// reward row (always first in the scroll), the open-chest button, the scroll of groups, the
// success popup templates and the page's five popups (pages 2 to 6).
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Kit/KitButton.h"
#include "UI/Panels/ViewPanel.h"
#include "UI/Shop/ShopListViews.h"

namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::UI {
class UICameraController;
}

namespace Velmora::Grillhaus::MetaScreens::Views {

class FactoryShopView : public Mintwell::DefaultShopView {
 public:
  static constexpr const char* GroupNameQueryKey = "group name";
  static constexpr int32_t NORMAL_SHOP_VIEW = 1;
  static constexpr int32_t POSSIBLE_REWARDS_PANEL = 2;
  static constexpr int32_t PURCHASE_CONFIRM_POPUP_PANEL = 3;
  static constexpr int32_t DAILY_REWARD_POPUP_PANEL = 4;
  static constexpr int32_t SHOP_SUPER_MANAGER_GACHA_POPUPPANEL = 5;
  static constexpr int32_t CHEST_PURCHASE_CONFIRM_POPUP_PANEL = 6;

  Platform::Gui::ComponentRef<Scenes::Common::Elements::HeaderCurrencyList> headerCurrencyList;
  Platform::Gui::ComponentRef<UI::Kit::KitButton> exitButton;
  std::vector<Platform::Gui::ComponentRef<Platform::Gui::Button>> snapButtons;
  std::vector<std::string> snapButtonTargetGroupNames;
  Platform::Gui::ComponentRef<Mintwell::DefaultShopPackageGroupDataList> groupDataList;
  std::string onPurchaseAudioClipName = "purchase";
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> dailyRewardTransform;
  Platform::Gui::ComponentRef<Platform::Gui::Button> dailyRewardButton;
  Platform::Gui::ComponentRef<Platform::Gui::Image> currentRewardDisplay;
  Platform::Gui::ComponentRef<Platform::Gui::Button> openChestButton;
  Platform::Gui::ComponentRef<Platform::Gui::Text> chestsCountText;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> ShopViewMiddleAnchorPoint;
  Platform::Gui::ComponentRef<Scenes::Common::Elements::ItemPurchaseSuccessfulPopup>
      itemPurchaseSuccessfulPopupTemplate;
  Platform::Gui::ComponentRef<Scenes::Common::Elements::IAPPurchaseSuccessfulPopup>
      IAPSuccessfulPopupTemplate;
  Platform::Gui::ComponentRef<Scenes::Common::Elements::ItemCollectSuccessfulPopup>
      itemCollectSuccessfulPopupTemplate;
  // The popups, by page id 2 to 6; an unset one is a page with nothing on it.
  Platform::Gui::ComponentRef<UI::ViewPanel> possibleRewardsPanel;
  Platform::Gui::ComponentRef<UI::ViewPanel> purchaseConfirmPopupPanel;
  Platform::Gui::ComponentRef<UI::ViewPanel> dailyRewardPopupPanel;
  Platform::Gui::ComponentRef<UI::ViewPanel> shopSuperManagerGachaPopupPanel;
  Platform::Gui::ComponentRef<UI::ViewPanel> chestPurchaseConfirmPopupPanel;

  // The canvas goes on this controller's particle camera when `isParticleView` is set, else on
  // its UI camera (as the template allows).
  using DefaultShopView::Inject;
  void Inject(UI::UICameraController* controller) { uiCameraController = controller; }
  void SwitchCanvasCameraSetting() override;
  UI::UICameraController* uiCameraController = nullptr;
  bool isParticleView = false;

  // The popup of a page id; none for page 1 and ids outside 2 to 6.
  UI::ViewPanel* Panel(int32_t pageId) const;
  // Where the page's popups are placed, over the scroll.
  Platform::SceneObject& PopupLayer() const;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

// `groupIds`: the shown groups in scroll order, one snap button each.
FactoryShopView& BuildFactoryShopView(Platform::Scene& scene, Platform::TweenRunner& runner,
                                      const std::vector<std::string>& groupIds);

}  // namespace Velmora::Grillhaus::MetaScreens::Views

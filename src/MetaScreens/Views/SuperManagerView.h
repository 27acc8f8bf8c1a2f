#pragma once
// The super-manager page's view: the player's super cash, the count of owned super managers, the
// owned ones and the others in two grids, a banner and the way to the shop's pulls, and the
// manager info panel.
#include "FactoryScene/Camera/InGameView.h"
#include "MetaScreens/Views/Elements/SuperManagerGridDataList.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class HeaderCurrencyItem;
}

namespace Velmora::Grillhaus::MetaScreens::Panels {
class SuperManagerInfoPanel;
}

namespace Velmora::Grillhaus::MetaScreens::Views {

class SuperManagerView : public InGameView {
 public:
  using InGameView::Inject;
  using UI::View::Inject;

  // Over the main view and its bars, under the pages it opens (the shop).
  static constexpr int SortingOrder = 2100;

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Button> exitButton;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::HeaderCurrencyItem> SuperCashItem;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> hiredCountText;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Button> gachaButton;
  Velmora::Platform::Gui::ComponentRef<Elements::SuperManagerGridDataList> hiredSuperManagerList;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> BannerImage;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Button> BannerButton;
  Velmora::Platform::Gui::ComponentRef<Elements::SuperManagerGridDataList> inhiredSuperManagerList;
  Velmora::Platform::Gui::ComponentRef<Panels::SuperManagerInfoPanel> superManagerInfoPanel;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override {
    InGameView::ForEachRef(visit);
    visit(exitButton, SuperCashItem, hiredCountText, gachaButton, hiredSuperManagerList, BannerImage,
          BannerButton, inhiredSuperManagerList, superManagerInfoPanel);
  }
};

}  // namespace Velmora::Grillhaus::MetaScreens::Views

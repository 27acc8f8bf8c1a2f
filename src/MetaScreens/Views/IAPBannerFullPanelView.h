#pragma once
// The full-page banner of one shop package: its artwork and title, the countdown of a limited
// offer, its value sticker, what it holds and its price, with a purchase and a close button.
#include "MetaScreens/Views/Elements/FactoryCountDownText.h"
#include "MetaScreens/Views/Elements/IAPPackageItemList.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "UI/Kit/KitButton.h"
#include "UI/Views/View.h"

namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class PriceItem;
}

namespace Velmora::Grillhaus::MetaScreens::Views {

class IAPBannerFullPanelView : public UI::View {
 public:
  using UI::View::Inject;

  // Over the shop page and the factory screen, under the purchase's dim.
  static constexpr int SortingOrder = 2500;

  template <class T>
  using Ref = Velmora::Platform::Gui::ComponentRef<T>;

  Ref<UI::Kit::KitButton> closeButton;
  Ref<Velmora::Platform::Gui::Image> bannerImage;
  Ref<Velmora::Platform::Gui::Text> titleText;
  Ref<Velmora::Platform::Gui::RectTransform> timerTransform;
  Ref<Elements::FactoryCountDownText> bannerTimerText;
  Ref<Velmora::Platform::Gui::RectTransform> stickerTransform;
  Ref<Velmora::Platform::Gui::Text> stickerValueText;
  Ref<Velmora::Platform::Gui::RectTransform> instantCashTransform;
  Ref<Elements::IAPPackageItemList> iapPackageItemList;
  Ref<UI::Kit::KitButton> purchaseButton;
  Ref<Scenes::Common::Elements::PriceItem> iapPackageCostItem;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

IAPBannerFullPanelView& BuildIAPBannerFullPanelView(Velmora::Platform::Scene& scene,
                                                    Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Views

#pragma once
// The shop's confirmation before a purchase: the package and what it costs, and a confirm button
// that tells the shop's controller through `confirmButtonClicked`. Page 3 of the shop page.
#include <memory>

#include "Economy/Shop/ShopPackageData.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Event.h"
#include "UI/Kit/KitButton.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class DefaultShopPackageCost;
class DefaultShopPackageManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
class ILocalizedTexts;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Platform {
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::MetaScreens::Panels {

class PurchaseConfirmPopupPanel : public UI::ViewPanel {
 public:
  struct ConfirmButtonClickedEventArgs {};

  void Inject(std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager,
              std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
              std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager);
  using UI::ViewPanel::Inject;
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  // Shows the package and, for a currency price, "Buy for" and the price of the next purchase
  // (by today's purchases for a super-manager draw); nothing for a video.
  void SetData(const Mintwell::DefaultShopPackageData& package, const Mintwell::DefaultShopPackageCost& cost);

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> packageIcon;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> descriptionText;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> paymentText;
  // The price's currency, beside the payment text.
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> paymentIcon;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> confirmButton;

  Velmora::Platform::NotCopied<
      Velmora::Platform::Event<PurchaseConfirmPopupPanel&, const ConfirmButtonClickedEventArgs&>>
      confirmButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager_;
  std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager_;
};

PurchaseConfirmPopupPanel& BuildPurchaseConfirmPopupPanel(Velmora::Platform::SceneObject& parent,
                                                          Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Panels

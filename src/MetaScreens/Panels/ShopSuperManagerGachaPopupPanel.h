#pragma once
// The shop's reveal of a pulled super manager: its figure on its stand with the ring, shine and
// effect of its rarity, its line kind and skill, and the price of pulling again (struck through
// beside the cheaper price when the next pull is discounted). The player keeps the manager
// (accept or close) or pays for another pull (reroll); what those mean is the shop's.
#include <memory>
#include <string>

#include "Economy/Shop/ShopPackageData.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Event.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Platform {
class Sprite;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class DataManager;
class DefaultShopPackageCost;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus {
class IconManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Operations {
class SuperManagerOperations;
}

namespace Velmora::Grillhaus::MetaScreens::Panels {

class ShopSuperManagerGachaPopupPanel : public UI::ViewPanel {
 public:
  using Texts = Scenes::Common::Elements::ILocalizedTexts;

  struct SwitchOffEventArgs2 {
    int pageId = 0;
    std::string managerId;
    const Mintwell::DefaultShopPackageCost* gachaCost = nullptr;
  };
  struct AcceptButtonClickedEventArgs {
    std::string managerId;
    const Mintwell::DefaultShopPackageCost* gachaCost = nullptr;
  };
  struct RerollButtonClickedEventArgs {};

  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const IconManager> iconManager,
              std::shared_ptr<const Texts> localizationManager,
              std::shared_ptr<Operations::SuperManagerOperations> superManagers);

  // Shows `gachaManagerId` as pulled from `packageData` with `cost`, and the next pull's price.
  void SetData(const std::string& gachaManagerId, Mintwell::ShopPackageDataPtr packageData,
               const Mintwell::DefaultShopPackageCost* cost);
  // Shown at once with the reveal; hidden at once, raising switchOff2 when `callEvent` is set.
  void Show(bool isShow, bool callEvent) override;
  void Refresh() override;

  Platform::NotCopied<Platform::Event<ShopSuperManagerGachaPopupPanel&, const SwitchOffEventArgs2&>>
      switchOff2;
  Platform::NotCopied<Platform::Event<ShopSuperManagerGachaPopupPanel&, const RerollButtonClickedEventArgs&>>
      rerollButtonClicked;
  Platform::NotCopied<Platform::Event<ShopSuperManagerGachaPopupPanel&, const AcceptButtonClickedEventArgs&>>
      acceptButtonClicked;

  const std::string& ManagerId() const { return managerId_; }
  int ManagerRarity() const { return managerRarlity_; }
  bool IsUseDiscountCost() const { return isUseDiscountCost_; }
  const std::string& PreviousCost() const { return previousCost_; }
  const std::string& CurrentCost() const { return currentCost_; }
  const Mintwell::DefaultShopPackageCost* GachaCost() const { return gachaCost_; }

  // Scene parts.
  Platform::Gui::ComponentRef<Platform::Gui::Image> rarityTextImage;
  Platform::Gui::ComponentRef<Platform::Gui::Image> rarityDecoRingImage;
  Platform::Gui::ComponentRef<Platform::Gui::Image> rarityStandImage;
  Platform::Gui::ComponentRef<Platform::Gui::Image> rarityEffectImage;
  Platform::Gui::ComponentRef<Platform::Gui::Image> shiningEffectImage;
  Platform::Gui::ComponentRef<Platform::Gui::Image> characterImage;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> managerAndStandTransform;
  Platform::Gui::ComponentRef<Platform::Gui::Image> departmentIcon;
  Platform::Gui::ComponentRef<Platform::Gui::Text> departmentText;
  Platform::Gui::ComponentRef<Platform::Gui::Image> managerSkillIcon;
  Platform::Gui::ComponentRef<Platform::Gui::Text> skillDescriptionText;
  Platform::Gui::ComponentRef<Platform::Gui::Text> skillValueText;
  Platform::Gui::ComponentRef<Platform::Gui::Button> rerollButton;
  Platform::Gui::ComponentRef<Platform::Gui::Button> acceptButton;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> normalGroupRerollCostTransform;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> discountGroupRerollCostTransform;
  Platform::Gui::ComponentRef<Platform::Gui::Text> unDiscountedCostText;
  Platform::Gui::ComponentRef<Platform::Gui::Text> discountedCostText;
  Platform::Gui::ComponentRef<Platform::Gui::Text> costInNormalGroup;
  Platform::Gui::ComponentRef<Platform::Gui::Image> currencyImageInDiscountGroup;
  Platform::Gui::ComponentRef<Platform::Gui::Image> currencyImageInNormalGroup;
  // The look of each rarity's ring and effect.
  Platform::Gui::Color rareEffect;
  Platform::Gui::Color epicEffect;
  Platform::Gui::Color legendaryEffect;
  Platform::Gui::Color normalRing;
  Platform::Gui::Color epicRing;
  Platform::Gui::Color legendaryRing;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::string Text(const std::string& key, const std::string& table) const;
  void PlayReveal();
  void Stretch();

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const IconManager> iconManager_;
  std::shared_ptr<const Texts> localizationManager_;
  std::shared_ptr<Operations::SuperManagerOperations> superManagers_;
  std::string managerId_;
  int managerRarlity_ = 0;
  bool isUseDiscountCost_ = false;
  std::string previousCost_;
  std::string currentCost_;
  std::string costCurrency_;
  Mintwell::ShopPackageDataPtr gachaPackageData_;
  const Mintwell::DefaultShopPackageCost* gachaCost_ = nullptr;
};

// The popup over the whole of `parent`, hidden.
ShopSuperManagerGachaPopupPanel& BuildShopSuperManagerGachaPopupPanel(Platform::SceneObject& parent,
                                                                      Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Panels

#pragma once
// What a gacha package can give, by chance: page 2 of the shop page. Only the boost and the
// super-manager draws list anything, from the first pool of the gacha bundle named like the package.
#include <memory>

#include "Economy/Shop/ShopPackageData.h"
#include "MetaScreens/Panels/Elements/ChanceListItem.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class DataManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
class ILocalizedTexts;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Platform {
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::MetaScreens::Panels {

class PossibleRewardsPanel : public UI::ViewPanel {
 public:
  void Inject(std::shared_ptr<Mintwell::DataManager> dataManager,
              std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
              std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager);
  using UI::ViewPanel::Inject;
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  // Lists the chances of the package's draw: lowest chance first, entries of one chance together.
  void SetData(const Mintwell::DefaultShopPackageData& package);

  Velmora::Platform::Gui::ComponentRef<Panels::Elements::ChanceListItemList> chanceList;
  // The bars of the first, the second and every later chance shown, as tints.
  Velmora::Platform::Gui::Color firstBar;
  Velmora::Platform::Gui::Color secondBar;
  Velmora::Platform::Gui::Color normalBar;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager_;
};

PossibleRewardsPanel& BuildPossibleRewardsPanel(Velmora::Platform::SceneObject& parent,
                                                Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Panels

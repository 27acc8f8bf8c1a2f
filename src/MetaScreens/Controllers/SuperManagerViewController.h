#pragma once
// The super-manager page: every super manager of the design data in two grids, the owned ones
// and the others, with the player's super cash and the count of owned ones; a tap on a manager
// opens its info panel, and the page leads to the shop's super-manager pulls.
#include <memory>
#include <string>

#include "MetaScreens/Views/SuperManagerView.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Operations {
class SuperManagerOperations;
}

namespace Velmora::Grillhaus::MetaScreens::Controllers {

class SuperManagerViewController : public UI::ViewController<Views::SuperManagerView> {
 public:
  struct Services {
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<Velmora::DeepLink::DeepLinkManager> deepLinkManager;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<const Scenes::Common::Elements::ILocalizedTexts> localizationManager;
    std::shared_ptr<Operations::SuperManagerOperations> superManagers;
  };

  SuperManagerViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                             Views::SuperManagerView* view, Services services);

  void Start() override;
  void Show(bool show, bool immediate) override;
  void Refresh() override;
  // Opens the shop at its super-manager group.
  void GoToShop();

 private:
  void ShowInfo(const std::string& id);

  Services services_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers

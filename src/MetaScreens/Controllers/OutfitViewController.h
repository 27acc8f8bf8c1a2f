#pragma once
// The outfits page: the outfits of one machine kind, the chosen one in detail, and its activation
// through the outfit operations; behind a lock until the configured machine is built.
#include <memory>
#include <string>

#include "MetaScreens/Views/OutfitView.h"
#include "Simulation/Nodes/NodeType.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
class ILocalizedTexts;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::Operations {
class OutfitOperations;
}

namespace Velmora::Grillhaus::MetaScreens::Controllers {

class OutfitViewController : public UI::ViewController<Views::OutfitView> {
 public:
  struct Services {
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<Velmora::DeepLink::DeepLinkManager> deepLinkManager;
    std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager;
    std::shared_ptr<Operations::OutfitOperations> outfits;
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection;
  };

  OutfitViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                       Views::OutfitView* view, Services services);

  void Start() override;
  void Show(bool show, bool immediate) override;
  void Refresh() override;

  Mintwell::NodeType Type() const { return type_; }
  void SetType(Mintwell::NodeType type);
  const std::string& OutfitId() const { return outfitId_; }
  void SetOutfitId(const std::string& outfitId);
  // Puts the shown outfit on.
  void Activate();

 private:
  std::string Text(const std::string& key, const std::string& table) const;
  void RefreshLock();
  void RefreshDetail();
  void RefreshChestBadge();

  Services services_;
  Mintwell::NodeType type_ = Mintwell::NodeType::None;
  std::string outfitId_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers

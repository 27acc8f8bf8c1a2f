#pragma once
// The map page: shows every continent's stages as the operations see them, opens a stage or a
// continent through the stage operations and travels there only once the opening was paid.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MetaScreens/Views/MapView.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Mintwell {
class Atlas;
class DataManager;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Grillhaus::Operations {
class StageOperations;
}

namespace Velmora::Grillhaus::MetaScreens::Controllers {

class MapViewController : public UI::ViewController<Views::MapView> {
 public:
  struct Services {
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager;
    std::shared_ptr<Operations::StageOperations> stages;
    std::shared_ptr<Velmora::DeepLink::DeepLinkManager> deepLinkManager;
    // Moves the player to a stage (the driver's scene reload).
    std::function<void(const std::string& mapId, const std::string& stageId)> travel;
  };

  MapViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                    Views::MapView* view, Services services);

  void Start() override;
  void Refresh() override;

  // Rebuilds every island from the model.
  void ConnectMapData();
  // One item per stage of the continent, in its map's node order.
  std::vector<Views::MapStageItemData> GetMapItemDatas(const Mintwell::AtlasGraphNode& continent) const;
  // A tap on a stage's button.
  void OnStageClicked(const Views::MapStageItemData& data);

  // The world's continents, in atlas order.
  std::vector<const Mintwell::AtlasGraphNode*> Continents() const;

 private:
  Services services_;
  std::shared_ptr<Mintwell::Atlas> atlas_;
};

// The continents of the world with their stage ids, in order: what the view is built for.
std::vector<std::pair<std::string, std::vector<std::string>>> WorldLayout(
    const Mintwell::DataManager& dataManager);

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers

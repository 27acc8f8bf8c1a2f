#pragma once
// The map page: shows every continent's stages and the opened continents' currencies as the model
// has them, opens a stage or a continent through the stage operations (a refusal is told as a
// toast) and travels there only once the opening was paid.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MetaScreens/Views/MapView.h"
#include "Platform/Tasks/Task.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Mintwell {
class Atlas;
class DataManager;
class InventoryManager;
class Map;
class NodeBarrierController;
class NodeFactoryCollection;
class PrestigeController;
class SimulationController;
class IdleCashCalculator;
class Stage;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Platform {
class IAudioManager;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class BaseSuccesfulPopup;
class IIconProvider;
class ILocalizedTexts;
struct HeaderCurrencyItemData;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::Operations {
class StageOperations;
struct Refusal;
}  // namespace Velmora::Grillhaus::Operations

namespace Velmora::Grillhaus::MetaScreens::Controllers {

class MapViewController : public UI::ViewController<Views::MapView> {
 public:
  struct Services {
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager;
    std::shared_ptr<Operations::StageOperations> stages;
    std::shared_ptr<Velmora::DeepLink::DeepLinkManager> deepLinkManager;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection;
    std::shared_ptr<Mintwell::NodeBarrierController> nodeBarrierController;
    std::shared_ptr<Mintwell::SimulationController> simulationController;
    std::shared_ptr<Mintwell::IdleCashCalculator> idleCashCalculator;
    std::shared_ptr<Mintwell::PrestigeController> prestigeController;
    std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons;
    std::shared_ptr<const Scenes::Common::Elements::ILocalizedTexts> texts;
    std::shared_ptr<Velmora::Platform::IAudioManager> audioManager;
    // Moves the player to a stage (the driver's scene reload).
    std::function<void(const std::string& mapId, const std::string& stageId)> travel;
    // A toast.
    std::function<void(const std::string& text)> showMessage;
    // Shows the host's copy of the template and ends when the player closed it.
    std::function<Velmora::Platform::Task<void>(Scenes::Common::Elements::BaseSuccesfulPopup& popupTemplate)>
        showPopup;
  };

  MapViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                    Views::MapView* view, Services services);

  void Start() override;
  void Show(bool show, bool immediate) override;
  void Refresh() override;
  // Every rendered frame while the page shows: the stage buttons' barrier countdowns.
  void Tick() override;

  // Rebuilds the islands and the header from the model.
  void ConnectMapData();
  // One item per stage of the continent, in its map's node order.
  std::vector<Views::MapStageButtonListItem::ItemData> GetMapItemDatas(
      const Mintwell::AtlasGraphNode& continent) const;
  Scenes::Common::Elements::HeaderCurrencyItemData GetHeaderCurrencyItemData(const Mintwell::Map& map) const;
  // A tap on a stage's button (or on a closed continent's unlock button, with its first stage).
  // `button`: the pressed button, under which an open stage's bubble hangs.
  void OnStageClicked(const Views::MapStageButtonListItem::ItemData& data,
                      Platform::Transform* button = nullptr);
  // Whether the player may pay to open; when not, a toast told why.
  bool CheckAndPromptUnlockMap(const Mintwell::AtlasGraphNode& continent);
  bool CheckAndPromptUnlockStage(const Mintwell::MapGraphNode& stage);

  // The bubble's way in: the current stage goes back to the factory, another travels.
  void Enter(const Views::MapStageButtonListItem::ItemData& data);
  void ShowEntryBubble(bool show);

  // The first floor that can be built now (within the floors the elevator serves, not behind a
  // barrier still standing), or -1.
  int32_t FindMineShaftReadyToLevelup(const Mintwell::Stage& stage) const;
  // Milliseconds left on the removal of the barrier before the next floor; 0 once it ran out, -1
  // when there is none or its removal was not started.
  int64_t FindBarrierUnlockTime(const Mintwell::Stage& stage) const;

  // The world's continents, in atlas order.
  std::vector<const Mintwell::AtlasGraphNode*> Continents() const;

 private:
  Velmora::Platform::Task<void> UnlockStageAsync(Views::MapStageButtonListItem::ItemData data);
  void Prompt(const Operations::Refusal& refusal);
  void SubscribeButtons(Views::MapView& view);
  void SubscribeWallet();

  Services services_;
  std::shared_ptr<Mintwell::Atlas> atlas_;
  // Lets a flow that waited on a popup tell whether the page still exists.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

// The continents of the world with their stage ids, in order: what the view is built for.
std::vector<std::pair<std::string, std::vector<std::string>>> WorldLayout(
    const Mintwell::DataManager& dataManager);

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers

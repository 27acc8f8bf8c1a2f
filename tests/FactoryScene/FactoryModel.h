#pragma once
// The whole model with the player's operations, as the process-wide container and the main
// scene assemble them, headless (see PlayerModel.h), and the in-game driver made over it.
#include <memory>

#include "../App/Operations/PlayerModel.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus::Testing {

class FactoryModelTest : public PlayerModelTest {
 protected:
  // The in-game driver over the model, showing the factory through `view`; not started yet.
  std::shared_ptr<InGameController> MakeInGameController(std::shared_ptr<IFactorySceneView> view,
                                                         InGameController::SceneServices scene = {}) {
    return std::make_shared<InGameController>(
        Get<NodeFactoryCollection>(), Get<SimulationController>(), Get<DataManager>(),
        Get<InventoryManager>(), Get<GameSave::PlayerSaveDataManager>(), Get<NodeBarrierController>(),
        Get<GameTimeManager>(), Ops(), std::move(view), std::move(scene));
  }
};

}  // namespace Velmora::Grillhaus::Testing

#include "MainScene/Panels/MainSceneData.h"

#include "Economy/Data/DataManager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

std::string SuperCashKey(const Mintwell::DataManager& dataManager) {
  return Mintwell::DataManagerExtensions::GetDefaultsConfig(dataManager).Item("SUPER_CASH_KEY");
}

Mintwell::StageGraphNode* FindActiveDesignNode(const Mintwell::NodeFactoryCollection& nodeFactories,
                                               const std::string& nodeId) {
  const auto factory = nodeFactories.ActiveFactory();
  if (!factory || !factory->Stage()) return nullptr;
  const auto stage = factory->Stage();
  Mintwell::StageGraphNode* node = nullptr;
  return stage->TryGetValue(nodeId, node) ? node : nullptr;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene

/*
 * Finds which line of the active stage a node id belongs to and puts that line's name on a label,
 * testing the warehouse first, then the elevator, then the floors.
 */
#include "MainScene/Game/LineName.h"

#include "FactoryScene/Utility/FactoryUtility.h"
#include "Platform/Gui/Text.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Mintwell::StageUtility;

LineName LineNameOf(const Mintwell::NodeFactoryCollection& nodeFactories, const std::string& nodeId) {
  const auto factory = nodeFactories.ActiveFactory();
  const auto stage = factory ? factory->Stage() : nullptr;
  // An empty id is turned away here, so it cannot match a node whose own name is empty.
  if (!stage || !stage->RootNode() || nodeId.empty()) return {};
  const auto& root = *stage->RootNode();
  const auto named = [&nodeId](const Mintwell::StageGraphNode* node) {
    return node != nullptr && node->Name() == nodeId;
  };
  if (named(StageUtility::FindWarehouseGraphNode(root))) return {"DELIVERY_LEVEL", {}};
  if (named(StageUtility::FindElevatorGraphNode(root))) return {"ELEVATOR_LEVEL", {}};
  const int32_t floors = StageUtility::FloorCount(*stage);
  // The graph counts floors from 0 and the player from 1: a match at floor 0 gives the parameter
  // "1".
  for (int32_t floor = 0; floor < floors; ++floor)
    if (named(StageUtility::FindFloorStageGraphNode(root, floor)))
      return {"MACHINE_LEVEL", {std::to_string(floor + 1)}};
  return {};
}

void ShowLineName(Platform::Gui::Text& text, const LineName& name) {
  // LineNameOf's empty result has an empty key, so the fallback then sets an empty text.
  if (!Localization::ShowFormatted(text, name.key, name.parameters)) text.SetText(name.key);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

#pragma once
// A stage played far into the game, for the benchmarks over the whole model: every line and the
// elevator raised, a manager hired for each, the stage's simulation made and run for a minute.
#include <exception>
#include <string>

#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Bench {

inline void PlayStageFully(Velmora::Platform::DiContainer& container, const std::string& stage) {
  namespace M = Velmora::Mintwell;
  auto factories = container.Resolve<M::NodeFactoryCollection>();
  auto simulations = container.Resolve<M::SimulationController>();
  auto managers = container.Resolve<M::ManagerCollection>();
  auto data = container.Resolve<M::DataManager>();
  auto& nodes = dynamic_cast<M::NodeFactory&>(*factories->Item(stage));
  for (const std::string& id : nodes.Keys()) {
    if (dynamic_cast<const M::CompositeNode*>(nodes[id].get()) == nullptr && id != "Elevator") continue;
    try {
      nodes.Upgrade(id, 5);
    } catch (const std::exception&) {
    }
    const M::NodeType type = nodes[id]->Type();
    const char* pool = type == M::NodeType::Mine       ? "MINE_MANAGER_POOL_ID"
                       : type == M::NodeType::Elevator ? "ELEVATOR_MANAGER_POOL_ID"
                                                       : "WAREHOUSE_MANAGER_POOL_ID";
    if (auto manager = managers->Hire(stage, type, data->Default(pool))) {
      managers->Assign(manager->ID(), stage, nodes[id]);
    }
  }
  if (simulations->CreateSimulation(stage, false)) {
    simulations->GetSimulation(stage)->RegisterRootNode(nodes.RootNode());
  }
  simulations->GetSimulation(stage)->TimeElapsed(60'000);
}

}  // namespace Velmora::Bench

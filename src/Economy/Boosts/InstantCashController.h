#pragma once
// Instant cash items: one item pays at once what the stages of a map earn in the item's time,
// at their present rate with the idle-cash multipliers.
#include <memory>
#include <string>

#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Runtime/Simulation.h"

namespace Velmora::Mintwell {

class DataManager;
class GlobalAttributesContainer;
class InventoryManager;
class Map;
class SimulationController;

class InstantCashController {
 public:
  InstantCashController(std::shared_ptr<InventoryManager> inventoryManager,
                        std::shared_ptr<const DataManager> dataManager,
                        std::shared_ptr<const SimulationController> simulationController,
                        std::shared_ptr<const GlobalAttributesContainer> globalAttributesContainer);

  // 0 for an item the design data lacks; stages without a simulation add nothing.
  Velmora::Platform::BigInteger GetInstantCashValue(const std::string& id, const Map& map) const;
  // On the first map holding the simulation's stage; 0 when no map holds it.
  Velmora::Platform::BigInteger GetInstantCashValue(const std::string& id, const Simulation& sim) const;
  // Refused silently for an unknown item or an empty count.
  void UseInstantCashItem(const std::string& id, const Map& map);

 private:
  std::shared_ptr<InventoryManager> inventoryManager_;
  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<const SimulationController> simulationController_;
  std::shared_ptr<const GlobalAttributesContainer> globalAttributesContainer_;
};

}  // namespace Velmora::Mintwell

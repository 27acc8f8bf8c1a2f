/*
 * Values an instant cash item from the present earnings of a map's stages and pays it into the
 * wallet. The map overload of GetInstantCashValue does the calculation; the simulation overload
 * only finds the map to pass on. UseInstantCashItem spends one item and credits the same value in
 * the map's currency.
 */
#include "Economy/Boosts/InstantCashController.h"

#include "Economy/Data/DataManager.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

InstantCashController::InstantCashController(
    std::shared_ptr<InventoryManager> inventoryManager, std::shared_ptr<const DataManager> dataManager,
    std::shared_ptr<const SimulationController> simulationController,
    std::shared_ptr<const GlobalAttributesContainer> globalAttributesContainer)
    : inventoryManager_(std::move(inventoryManager)),
      dataManager_(std::move(dataManager)),
      simulationController_(std::move(simulationController)),
      globalAttributesContainer_(std::move(globalAttributesContainer)) {}

BigInteger InstantCashController::GetInstantCashValue(const std::string& id, const Map& map) const {
  std::shared_ptr<InstantCash> item;
  if (!dataManager_->InstantCashData()->TryGetValue(id, item)) return BigInteger(0);
  BigInteger rate;
  for (const auto& [name, node] : map) {
    if (const SimulationPtr sim = simulationController_->GetSimulation(name))
      rate += sim->CalculateInstantCashRate(1000);
  }
  // Both multipliers act on the summed rate before time comes in. A rate of 200 with a default
  // multiplier of 0.5 and a doubling global one stays 200, and an item of 90000 ms then pays 200 *
  // 90 = 18000.
  rate = NumberUtil::Scale(rate, dataManager_->generalSettings()->DEFAULT_IDLE_CASH_MULTIPLIER);
  rate = globalAttributesContainer_->MultiplyByMultiplier(
      rate, GlobalAttributesContainer::IDLE_CASH_MULTIPLIER_KEY);
  // Float division keeps part seconds: 1500 ms counts as 1.5, not 1.
  const float seconds = static_cast<float>(item->Duration()) / 1000.0f;
  return NumberUtil::Scale(rate, seconds);
}

BigInteger InstantCashController::GetInstantCashValue(const std::string& id, const Simulation& sim) const {
  const auto& stage = dataManager_->StageData()->Item(sim.SimulationID());
  for (const auto& [mapId, map] : *dataManager_->MapData()) {
    for (const auto& [name, node] : *map) {
      // Stages are compared by pointer, so map nodes must share the objects held in StageData. The
      // value covers the whole map, not just this simulation's stage.
      if (node->Stage() == stage) return GetInstantCashValue(id, *map);
    }
  }
  return BigInteger(0);
}

void InstantCashController::UseInstantCashItem(const std::string& id, const Map& map) {
  // Checked before the count is touched, so an id without design data costs no item.
  if (!dataManager_->InstantCashData()->ContainsKey(id)) return;
  IntInventory& items = *inventoryManager_->InstantCashItemInventory();
  int32_t count = 0;
  if (!items.TryGetValue(id, count) || count <= 0) return;
  items.SetItem(id, count - 1);
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), map.Currency(), GetInstantCashValue(id, map));
}

}  // namespace Velmora::Mintwell

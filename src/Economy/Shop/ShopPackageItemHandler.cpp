/*
 * Turns one shop item into a change of the player's holdings by comparing its type string with a
 * fixed chain of names. Most branches add the item's value under its RefId to one inventory, while
 * gacha types draw from the gacha manager and feed each result back into the same dispatch.
 * Instant cash goes through the inventory first and is then used on the map of the running
 * simulation, when there is one.
 */
#include "Economy/Shop/ShopPackageItemHandler.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/GachaManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

namespace {

// Narrows the big value to the 32-bit count used for items that are counted. FitsInt64 has to come
// first, because ToInt64 is meaningful only for values that pass it. A value of 3,000,000,000
// passes that test but exceeds 2,147,483,647, so it throws. Zero and negative values within range
// pass through unchanged.
int32_t AsCount(const ShopPackageItemAsset& item) {
  const BigInteger value = item.Value();
  if (!value.FitsInt64() || value.ToInt64() < std::numeric_limits<int32_t>::min() ||
      value.ToInt64() > std::numeric_limits<int32_t>::max())
    throw Velmora::Platform::OverflowException("The value " + value.ToString() + " of the shop item '" +
                                               item.Id() + "' does not fit a 32-bit count");
  return static_cast<int32_t>(value.ToInt64());
}

}  // namespace

ShopPackageItemHandler::ShopPackageItemHandler(
    std::shared_ptr<IGachaManager> gachaManager, std::shared_ptr<InventoryManager> inventoryManager,
    std::shared_ptr<InstantCashController> instantCashController,
    std::shared_ptr<const SimulationController> simulationController,
    std::shared_ptr<const DataManager> dataManager, std::shared_ptr<ManagerCollection> managerCollection)
    : gachaManager_(std::move(gachaManager)),
      inventoryManager_(std::move(inventoryManager)),
      instantCashController_(std::move(instantCashController)),
      simulationController_(std::move(simulationController)),
      dataManager_(std::move(dataManager)),
      managerCollection_(std::move(managerCollection)) {}

BigInteger ShopPackageItemHandler::GetPackageItemValue(const DefaultShopPackageData&,
                                                       const DefaultShopPackageItem& item) const {
  return item.Asset()->Value();
}

ShopPackagePurchaseResultItems ShopPackageItemHandler::SendItem(const ShopPackageItemAsset& item) {
  const std::string& type = item.Type();
  const std::string& key = item.RefId();
  if (type == "Currency") {
    IInventoryExtensions::Increment(*inventoryManager_->Wallet(), key, item.Value());
  } else if (type == "Boost") {
    // AsCount runs before the increment it feeds, so a value out of range throws with this item's
    // inventory untouched.
    IInventoryExtensions::Increment(*inventoryManager_->BoostInventory(), key, AsCount(item));
  } else if (type == "Chest") {
    IInventoryExtensions::Increment(*inventoryManager_->ChestInventory(), key, AsCount(item));
  } else if (type == "InstantCashItem") {
    IInventoryExtensions::Increment(*inventoryManager_->InstantCashItemInventory(), key, AsCount(item));
  } else if (type == "InstantCash") {
    UseInstantCash(key);
  } else if (type == "SuperManager") {
    managerCollection_->AddSuperManageFragments(key, AsCount(item));
  } else if (type == "Gacha" || type == "GachaPreview") {
    // The result names what was drawn, not what the drawn items produced in turn.
    ShopPackagePurchaseResultItems drawn;
    for (const auto& pulled : gachaManager_->PullGacha(key)) {
      if (!pulled) continue;
      // Only the real draw grants; a preview draws and reports without granting. The nested call
      // may itself be a gacha, and its own result is dropped here.
      if (type == "Gacha") SendItem(*pulled);
      drawn.emplace_back(*pulled);
    }
    return drawn;
  } else {
    Velmora::Platform::Log::Error("Item type not handled");
  }
  return {ShopPackagePurchaseResultItem(item)};
}

// Books the item into the inventory before using it, so a return without a use leaves the player
// holding one.
void ShopPackageItemHandler::UseInstantCash(const std::string& id) {
  IInventoryExtensions::Increment(*inventoryManager_->InstantCashItemInventory(), id, 1);
  const auto& active = simulationController_->Active();
  if (!active) return;
  const auto& stage = dataManager_->StageData()->Item(active->SimulationID());
  // Searches the maps for the node whose stage is the active one, since the controller needs the
  // whole map. Returning at the first match keeps one grant to one use.
  for (const auto& [mapId, map] : *dataManager_->MapData()) {
    for (const auto& [name, node] : *map) {
      if (node->Stage() == stage) {
        instantCashController_->UseInstantCashItem(id, *map);
        return;
      }
    }
  }
}

}  // namespace Velmora::Mintwell

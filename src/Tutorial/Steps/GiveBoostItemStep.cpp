/*
 * Credits a configured number of one boost to the boost inventory. Inject must come before Run,
 * which dereferences the resolved manager without a check and finishes without suspending.
 */
#include "Tutorial/Steps/GiveBoostItemStep.h"

#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Tutorial {

void GiveBoostItemStep::Inject(Platform::DiContainer& container) {
  Step<>::Inject(container);
  inventoryManager_ = container.Resolve<Mintwell::InventoryManager>();
}

Platform::Task<void> GiveBoostItemStep::Run() {
  Mintwell::IInventoryExtensions::Increment(*inventoryManager_->BoostInventory(), boostId, amount);
  co_return;
}

}  // namespace Velmora::Tutorial

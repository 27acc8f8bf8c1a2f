/*
 * Creates, swaps and releases the player's inventories through shared pointers. Before Initialize
 * and after Dispose the pointers are null unless a setter or LoadSave has filled them, so users of
 * the getters depend on that order.
 */
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Mintwell {

namespace {

template <class T>
void TakeUnlessMissing(std::shared_ptr<T>& own, const std::shared_ptr<T>& loaded) {
  if (loaded) own = loaded;
}

// Clearing first empties the inventory for its other holders too; the null check lets Dispose run
// twice.
template <class T>
void DisposeAndDrop(std::shared_ptr<T>& inventory) {
  if (inventory) inventory->Dispose();
  inventory.reset();
}

}  // namespace

void InventoryManager::Initialize() {
  wallet_ = std::make_shared<BigIntegerInventory>();
  boosts_ = std::make_shared<IntInventory>();
  instantCash_ = std::make_shared<IntInventory>();
  chests_ = std::make_shared<IntInventory>();
  outfits_ = std::make_shared<Mintwell::OutfitInventory>();
  superManagers_ = std::make_shared<Mintwell::ManagerInventory>();
  managers_ = std::make_shared<Mintwell::ManagerInventory>();
}

// Both managers share the taken inventories afterwards, so disposing the loaded one would empty
// them here as well.
void InventoryManager::LoadSave(const InventoryManager& loaded) {
  TakeUnlessMissing(wallet_, loaded.wallet_);
  TakeUnlessMissing(boosts_, loaded.boosts_);
  TakeUnlessMissing(instantCash_, loaded.instantCash_);
  TakeUnlessMissing(chests_, loaded.chests_);
  TakeUnlessMissing(outfits_, loaded.outfits_);
  TakeUnlessMissing(superManagers_, loaded.superManagers_);
  TakeUnlessMissing(managers_, loaded.managers_);
  // Comes last because the collection rebuilds from the inventories taken above.
  if (managerCollection_) managerCollection_->Initialize();
}

void InventoryManager::Dispose() {
  DisposeAndDrop(wallet_);
  DisposeAndDrop(boosts_);
  DisposeAndDrop(instantCash_);
  DisposeAndDrop(chests_);
  DisposeAndDrop(outfits_);
  DisposeAndDrop(superManagers_);
  DisposeAndDrop(managers_);
  managerCollection_.reset();
}

std::shared_ptr<IReadOnlyInventory<ManagerInventoryItemPtr>> InventoryManager::ManagersOfType(
    NodeType type) const {
  if (!managers_) return std::make_shared<Mintwell::ManagerInventory>();
  // The snapshot copies pointers, so its records are the very ones ManagerInventory holds.
  return InventoryExtensions::Filter<ManagerInventoryItemPtr>(
      *managers_,
      [type](const std::string&, const ManagerInventoryItemPtr& item) { return item && item->Type == type; });
}

}  // namespace Velmora::Mintwell

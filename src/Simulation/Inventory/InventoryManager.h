#pragma once
// The seven inventories of the player, saved and restored whole. Loading a save replaces the
// inventory objects: a subscription made on the old ones hears nothing more.
#include <memory>

#include "Platform/DI/Lifecycle.h"
#include "Simulation/Inventory/IManagerCollection.h"
#include "Simulation/Inventory/Inventories.h"

namespace Velmora::Mintwell {

class InventoryManager : public Velmora::Platform::IInitializable, public Velmora::Platform::IDisposable {
 public:
  template <class T>
  using Ptr = std::shared_ptr<T>;

  explicit InventoryManager(std::shared_ptr<IManagerCollection> managerCollection = nullptr)
      : managerCollection_(std::move(managerCollection)) {}

  // Creates the seven inventories empty.
  void Initialize() override;
  // Takes the inventories of a manager just read from the save in place of its own (one the
  // save lacks stays as it is), then rebuilds the manager collection.
  void LoadSave(const InventoryManager& loaded);
  // Clears the seven inventories and lets go of them and of the manager collection, which
  // holds this manager in turn: kept, the pair would outlive the container that made them.
  void Dispose() override;

  void SetManagerCollection(std::shared_ptr<IManagerCollection> managerCollection) {
    managerCollection_ = std::move(managerCollection);
  }

  // Currency id -> amount, including "super" and one "<stageId>_idle" entry per stage.
  const Ptr<BigIntegerInventory>& Wallet() const { return wallet_; }
  void SetWallet(Ptr<BigIntegerInventory> value) { wallet_ = std::move(value); }
  const Ptr<IntInventory>& BoostInventory() const { return boosts_; }
  void SetBoostInventory(Ptr<IntInventory> value) { boosts_ = std::move(value); }
  const Ptr<IntInventory>& InstantCashItemInventory() const { return instantCash_; }
  void SetInstantCashItemInventory(Ptr<IntInventory> value) { instantCash_ = std::move(value); }
  const Ptr<IntInventory>& ChestInventory() const { return chests_; }
  void SetChestInventory(Ptr<IntInventory> value) { chests_ = std::move(value); }
  const Ptr<Mintwell::OutfitInventory>& OutfitInventory() const { return outfits_; }
  void SetOutfitInventory(Ptr<Mintwell::OutfitInventory> value) { outfits_ = std::move(value); }
  const Ptr<Mintwell::ManagerInventory>& SuperManagerInventory() const { return superManagers_; }
  void SetSuperManagerInventory(Ptr<Mintwell::ManagerInventory> value) { superManagers_ = std::move(value); }
  const Ptr<Mintwell::ManagerInventory>& ManagerInventory() const { return managers_; }
  void SetManagerInventory(Ptr<Mintwell::ManagerInventory> value) { managers_ = std::move(value); }

  // Snapshots of ManagerInventory by the record's node kind, taken anew on every call.
  Ptr<IReadOnlyInventory<ManagerInventoryItemPtr>> WarehouseManagerInventory() const {
    return ManagersOfType(NodeType::Warehouse);
  }
  Ptr<IReadOnlyInventory<ManagerInventoryItemPtr>> ElevatorManagerInventory() const {
    return ManagersOfType(NodeType::Elevator);
  }
  Ptr<IReadOnlyInventory<ManagerInventoryItemPtr>> WorkerManagerInventory() const {
    return ManagersOfType(NodeType::Mine);
  }

 private:
  Ptr<IReadOnlyInventory<ManagerInventoryItemPtr>> ManagersOfType(NodeType type) const;

  std::shared_ptr<IManagerCollection> managerCollection_;
  Ptr<BigIntegerInventory> wallet_;
  Ptr<IntInventory> boosts_;
  Ptr<IntInventory> instantCash_;
  Ptr<IntInventory> chests_;
  Ptr<Mintwell::OutfitInventory> outfits_;
  Ptr<Mintwell::ManagerInventory> superManagers_;
  Ptr<Mintwell::ManagerInventory> managers_;
};

}  // namespace Velmora::Mintwell

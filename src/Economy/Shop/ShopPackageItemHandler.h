#pragma once
// Grants one shop item to the inventory or controller its type names and reports it.
#include <memory>

#include "Economy/Shop/IShopPackageHandlers.h"

namespace Velmora::Mintwell {

class DataManager;
class IGachaManager;
class InstantCashController;
class InventoryManager;
class ManagerCollection;
class SimulationController;

class ShopPackageItemHandler : public IShopPackageItemHandler {
 public:
  ShopPackageItemHandler(std::shared_ptr<IGachaManager> gachaManager,
                         std::shared_ptr<InventoryManager> inventoryManager,
                         std::shared_ptr<InstantCashController> instantCashController,
                         std::shared_ptr<const SimulationController> simulationController,
                         std::shared_ptr<const DataManager> dataManager,
                         std::shared_ptr<ManagerCollection> managerCollection);

  Velmora::Platform::BigInteger GetPackageItemValue(const DefaultShopPackageData& data,
                                                    const DefaultShopPackageItem& item) const override;
  // A count-typed item whose value does not fit 32 bits throws OverflowException; an unknown
  // type is logged, grants nothing and is still reported.
  ShopPackagePurchaseResultItems SendItem(const ShopPackageItemAsset& item) override;

 private:
  void UseInstantCash(const std::string& id);

  std::shared_ptr<IGachaManager> gachaManager_;
  std::shared_ptr<InventoryManager> inventoryManager_;
  std::shared_ptr<InstantCashController> instantCashController_;
  std::shared_ptr<const SimulationController> simulationController_;
  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<ManagerCollection> managerCollection_;
};

class DefaulShopPackageItemHandler final : public ShopPackageItemHandler {
 public:
  using ShopPackageItemHandler::ShopPackageItemHandler;
};

}  // namespace Velmora::Mintwell

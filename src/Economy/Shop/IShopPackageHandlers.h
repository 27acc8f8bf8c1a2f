#pragma once
// The three rule holders the shop package manager sequences: prices and payment, granting,
// and visibility and availability.
#include <memory>
#include <vector>

#include "Economy/Data/ShopAssets.h"
#include "Economy/Shop/ShopPackageData.h"
#include "Economy/Shop/ShopPurchase.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Mintwell {

// Cost options are handed out as pointers into the package definition, so a caller can tell
// the very option apart from an equal copy.
using ShopPackageCostList = std::vector<const DefaultShopPackageCost*>;

class IShopPackageCostHandler {
 public:
  virtual ~IShopPackageCostHandler() = default;
  // Pays with entry costIdx of the priority visible cost list. A failed payment changes nothing.
  virtual Velmora::Platform::Task<ShopPackagePurchaseEventArgs> DeduceCost(ShopPackageDataPtr data,
                                                                           int costIdx) = 0;
  // Gives back a payment just taken with the option, priced at the record's present counts.
  virtual void RefundCost(const DefaultShopPackageData& data, const DefaultShopPackageCost& cost) = 0;
  virtual Velmora::Platform::BigInteger GetPackageCostValue(const DefaultShopPackageData& data,
                                                            const DefaultShopPackageCost& cost,
                                                            bool useDailyBoughtForLevelTable) const = 0;
  virtual Velmora::Platform::BigInteger GetPackageWithMultiTimesCostValue(const DefaultShopPackageData& data,
                                                                          const DefaultShopPackageCost& cost,
                                                                          int times) const = 0;
  virtual ShopPackageCostList GetPriorityVisibleCostList(const DefaultShopPackageData& data) const = 0;
  virtual bool IsPackageAffordable(const DefaultShopPackageData& data,
                                   const DefaultShopPackageCost& cost) const = 0;
};

class IShopPackageItemHandler {
 public:
  virtual ~IShopPackageItemHandler() = default;
  virtual Velmora::Platform::BigInteger GetPackageItemValue(const DefaultShopPackageData& data,
                                                            const DefaultShopPackageItem& item) const = 0;
  // Grants the item once and reports what was granted.
  virtual ShopPackagePurchaseResultItems SendItem(const ShopPackageItemAsset& item) = 0;
};

class IShopPackageAvailabliltyHandler {
 public:
  virtual ~IShopPackageAvailabliltyHandler() = default;
  virtual bool IsPackageVisible(const DefaultShopPackageData& data) const = 0;
  virtual bool IsPackageAvailable(const DefaultShopPackageData& data) const = 0;
  virtual void UpdatePackagesVisibility(const std::vector<ShopPackageDataPtr>& visible,
                                        const std::vector<ShopPackageDataPtr>& invisible) = 0;
  virtual void UpdatePackagesAvailability(const std::vector<ShopPackageDataPtr>& available,
                                          const std::vector<ShopPackageDataPtr>& unavailable) = 0;
};

}  // namespace Velmora::Mintwell

/*
 * Declares the cost rules behind the interface that the package manager uses, with nothing stored
 * but the two services payment goes through. As no price or count is cached, each answer follows
 * the record passed in at that moment. A payment picks its option by index in
 * GetPriorityVisibleCostList, while a refund names the option itself.
 */
#pragma once
// Prices of the shop's cost options (fixed, or along a level table by the purchase count),
// which options a package offers now, their limits, and the payment from the wallet or by a
// rewarded video.
#include <memory>

#include "Economy/Shop/IShopPackageHandlers.h"

namespace Velmora::Mintwell {

class InventoryManager;
class RewardedVideoController;

class ShopPackageCostHandler : public IShopPackageCostHandler {
 public:
  ShopPackageCostHandler(std::shared_ptr<InventoryManager> inventoryManager,
                         std::shared_ptr<RewardedVideoController> rewardedVideoController);

  Velmora::Platform::Task<ShopPackagePurchaseEventArgs> DeduceCost(ShopPackageDataPtr data,
                                                                   int costIdx) override;
  void RefundCost(const DefaultShopPackageData& data, const DefaultShopPackageCost& cost) override;
  Velmora::Platform::BigInteger GetPackageCostValue(const DefaultShopPackageData& data,
                                                    const DefaultShopPackageCost& cost,
                                                    bool useDailyBoughtForLevelTable) const override;
  Velmora::Platform::BigInteger GetPackageWithMultiTimesCostValue(const DefaultShopPackageData& data,
                                                                  const DefaultShopPackageCost& cost,
                                                                  int times) const override;
  ShopPackageCostList GetPriorityVisibleCostList(const DefaultShopPackageData& data) const override;
  bool IsPackageAffordable(const DefaultShopPackageData& data,
                           const DefaultShopPackageCost& cost) const override;
  // Public but outside the interface, so it is reached only through the concrete class. The ticket
  // rule makes the answer depend on the wallet as well as on the counts.
  bool IsPackageCostNotOverLimit(const DefaultShopPackageData& data,
                                 const DefaultShopPackageCost& cost) const;

 private:
  std::shared_ptr<InventoryManager> inventoryManager_;
  std::shared_ptr<RewardedVideoController> rewardedVideoController_;
};

// Adds nothing but a final class for the installer to bind; the constructors are inherited.
class DefaultShopPackageCostHandler final : public ShopPackageCostHandler {
 public:
  using ShopPackageCostHandler::ShopPackageCostHandler;
};

}  // namespace Velmora::Mintwell

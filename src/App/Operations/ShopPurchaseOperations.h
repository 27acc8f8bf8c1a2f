#pragma once
// Buying a shop package with one of its offered price options: what the next purchase costs and
// whether it may be made now (the query), and the purchase itself through the shop's package
// manager (the execute), which takes the wallet currency or plays the rewarded video first.
#include <memory>
#include <optional>
#include <string>

#include "App/Operations/OperationEvents.h"
#include "App/Operations/Refusal.h"
#include "Economy/Shop/ShopPurchase.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class ShopPackageManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Operations {

enum class PriceKind : int32_t {
  Currency = 0,   // paid from the wallet
  Video = 1,      // paid by watching a rewarded video
  Undefined = 2,  // a price option of a kind nothing can pay: shown without a price, never bought
};

struct PackagePurchaseQuote {
  std::string packageId;
  // Indexes the package's offered price options (the buttons in their order).
  int costIndex = 0;
  // Into the package's definition; none for an unknown package or index.
  const Mintwell::DefaultShopPackageCost* cost = nullptr;
  PriceKind kind = PriceKind::Undefined;
  // The wallet key of a currency price; the video placement of a video price.
  std::string currency;
  // The next purchase's price (a currency price only).
  Velmora::Platform::BigInteger price;
  // What the wallet lacks of the price; 0 when it covers it.
  Velmora::Platform::BigInteger missing;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

struct PackagePurchaseOutcome {
  PackagePurchaseQuote quote;
  // The granted items; none when the purchase was refused or failed (the shop's finished event
  // tells why a video or a payment failed).
  std::optional<Mintwell::ShopPackagePurchaseResultItems> items;

  bool Bought() const { return items.has_value(); }
};

class ShopPurchaseOperations {
 public:
  ShopPurchaseOperations(std::shared_ptr<Mintwell::DataManager> dataManager,
                         std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                         std::shared_ptr<Mintwell::ShopPackageManager> shopPackageManager,
                         std::shared_ptr<OperationEvents> events);

  // `useDailyBoughtForLevelTable`: a price that climbs with today's purchases instead of all of
  // them (the super-manager shelf always counts today's).
  PackagePurchaseQuote QuotePurchase(const std::string& packageId, int costIndex,
                                     bool useDailyBoughtForLevelTable = false) const;
  Velmora::Platform::Task<PackagePurchaseOutcome> PurchaseAsync(std::string packageId, int costIndex);

 private:
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<Mintwell::ShopPackageManager> shopPackageManager_;
  std::shared_ptr<OperationEvents> events_;
};

}  // namespace Velmora::Grillhaus::Operations

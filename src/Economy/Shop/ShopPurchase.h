#pragma once
// What a shop purchase reports: the granted items, the reason of a refusal and the events of
// the shop package manager.
#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Economy/Data/ShopAssets.h"
#include "Economy/Shop/ShopPackageData.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {

// None is success, and also a failure with no other reason (an unhandled cost type, a caught
// exception): read `success`, never the reason alone.
enum class ShopPackagePurchaseFailReason {
  None = 0,
  PackageNotVisible = 1,
  PackageNotAvailable = 2,
  PackageNotAffordable = 3,
  VideoAdNotCompleted = 4,
};

// One granted item, copied from the item.
class ShopPackagePurchaseResultItem {
 public:
  explicit ShopPackagePurchaseResultItem(const ShopPackageItemAsset& item)
      : type(item.Type()), id(item.Id()), refId(item.RefId()), value(item.Value()) {}

  std::string type;
  std::string id;
  std::string refId;
  Velmora::Platform::BigInteger value;
};

using ShopPackagePurchaseResultItems = std::vector<ShopPackagePurchaseResultItem>;

struct ShopPackageVisibilityChangedEventArgs {
  std::vector<ShopPackageDataPtr> packages;
};

struct ShopPackageAvailabilityChangedEventArgs {
  std::vector<ShopPackageDataPtr> packages;
};

struct ShopPackagePurchaseEventArgs {
  ShopPackagePurchaseEventArgs(ShopPackageDataPtr shopPackage, bool success,
                               ShopPackagePurchaseFailReason failReason,
                               std::optional<ShopPackagePurchaseResultItems> purchaseResultItems)
      : shopPackage(std::move(shopPackage)),
        success(success),
        failReason(failReason),
        purchaseResultItems(std::move(purchaseResultItems)) {}

  ShopPackageDataPtr shopPackage;
  bool success;
  ShopPackagePurchaseFailReason failReason;
  std::optional<ShopPackagePurchaseResultItems> purchaseResultItems;  // only on success
  // A purchase's caught exception (std::exception_ptr); a failed video payment's
  // RewardedVideoController::VideoReward.
  std::any data;
};

}  // namespace Velmora::Mintwell

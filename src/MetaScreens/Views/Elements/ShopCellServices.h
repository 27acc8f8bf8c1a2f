#pragma once
// What the shop's cells read beyond their package: the prices the shop page offers, icons and
// texts, the wallet, the tutorial record, the ad readiness and the clock. The shop's installer
// binds one of these in the main scene's container; a cell without it shows its package bare.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Economy/Shop/IShopPackageHandlers.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Time/DateTime.h"
#include "Platform/Time/TimeSpan.h"
#include "UI/Common/PriceItem.h"

namespace Velmora::Platform {
class Sprite;
}

namespace Velmora::Mintwell {
class InventoryManager;
}

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

// The price side of the shop page, which its cells show.
class IShopPriceSource {
 public:
  virtual ~IShopPriceSource() = default;
  // The price options a package offers now, in button order.
  virtual Mintwell::ShopPackageCostList GetPrioritizedVisibleCostList(
      const Mintwell::DefaultShopPackageData& package) const = 0;
  // A price button's content; none for a price option of a kind nothing pays.
  virtual std::optional<Scenes::Common::Elements::CostPair> GetPackageCostPair(
      const Mintwell::DefaultShopPackageData& package, const Mintwell::DefaultShopPackageCost& cost,
      bool useDailyBoughtForLevelTable) const = 0;
};

struct ShopCellServices {
  std::shared_ptr<IShopPriceSource> prices;
  std::function<std::shared_ptr<const Platform::Sprite>(const std::string& name, const std::string& folder)>
      icon;
  std::function<std::string(const std::string& key, const std::string& table)> text;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
  // A video price can be paid only while its placement has an ad ready.
  std::function<bool(const std::string& placement)> isAdReady;
  std::function<bool(const std::string& tutorialId)> isTutorialCompleted;
  // The icon key of a boost id.
  std::function<std::string(const std::string& boostId)> boostKey;
  // What an instant-cash item is worth on the active stage.
  std::function<Platform::BigInteger(const std::string& itemId)> instantCashValue;
  std::function<Platform::DateTime()> now;
  // Time left until a rotating shelf shows its next packages.
  std::function<Platform::TimeSpan(const std::string& shelfId)> rotateTimeLeft;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements

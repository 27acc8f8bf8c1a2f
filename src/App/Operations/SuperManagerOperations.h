#pragma once
// The super managers: the roster of every super manager the design data holds, the price of the
// next pull while a pulled manager is shown, and keeping a pulled manager (granting it and, for a
// price without a daily limit, starting the pull prices over).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Operations/Refusal.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class DataManager;
class DefaultShopPackageCost;
class DefaultShopPackageData;
class IShopPackageManager;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Operations {

class OperationEvents;

// Every super manager of the design data (rarity 1 or more), in the data's order, split by
// whether the player owns it.
struct SuperManagerRoster {
  std::vector<std::string> hired;
  std::vector<std::string> others;
  // Owned records, also those of managers the design data no longer lists.
  int32_t ownedCount = 0;
  // Super managers the design data lists.
  int32_t total = 0;
};

// What the next pull of a gacha package costs while a pulled manager is shown.
struct GachaPullQuote {
  std::string managerId;
  int32_t rarity = 0;
  Velmora::Platform::BigInteger price;
  std::string currency;
  // The price before the discount, when the next pull is cheaper than the first of the day.
  std::optional<Velmora::Platform::BigInteger> undiscountedPrice;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

struct GachaAcceptQuote {
  std::string managerId;
  std::string packageId;
  // The shop item that keeping the manager grants (named after the manager).
  std::string itemId;
  // The pull prices start over: the price option has no daily limit.
  bool resetsPullPrice = false;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

class SuperManagerOperations {
 public:
  SuperManagerOperations(std::shared_ptr<Mintwell::DataManager> dataManager,
                         std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                         std::shared_ptr<Mintwell::IShopPackageManager> shopPackageManager,
                         std::shared_ptr<OperationEvents> events);

  SuperManagerRoster Roster() const;
  bool IsOwned(const std::string& managerId) const;

  // The price of pulling `package` again with `cost`, counted from the pulls made today.
  GachaPullQuote QuoteGachaPull(const std::string& managerId, const Mintwell::DefaultShopPackageData& package,
                                const Mintwell::DefaultShopPackageCost& cost) const;
  // Shows a pulled manager: a day's first pull counts as made, so the price shown is the one the
  // next pull charges.
  GachaPullQuote ShowGachaPull(const std::string& managerId, Mintwell::DefaultShopPackageData& package,
                               const Mintwell::DefaultShopPackageCost& cost);

  GachaAcceptQuote QuoteGachaAccept(const std::string& managerId, const std::string& packageId,
                                    const Mintwell::DefaultShopPackageCost& cost) const;
  // Grants the shown manager; nothing else is granted by a pull.
  GachaAcceptQuote AcceptGachaManager(const std::string& managerId, const std::string& packageId,
                                      const Mintwell::DefaultShopPackageCost& cost);

 private:
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<Mintwell::IShopPackageManager> shopPackageManager_;
  std::shared_ptr<OperationEvents> events_;
};

}  // namespace Velmora::Grillhaus::Operations

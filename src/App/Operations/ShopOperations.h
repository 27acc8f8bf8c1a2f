#pragma once
// The shop's questions that screens outside the package list ask: which super-cash pack to offer
// when a super-cash price is out of reach, what missing units of a shop currency cost in super
// cash, and the daily reward's collect.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Operations/OperationEvents.h"
#include "App/Operations/Refusal.h"
#include "Economy/Shop/ShopPackageData.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Time/DateTime.h"

namespace Velmora::Mintwell {
class DailyReward;
class DailyRewardManager;
class DataManager;
class DefaultShopPackageManager;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Operations {

struct SuperCashOffer {
  // The full super-cash price of what the player wants.
  Velmora::Platform::BigInteger price;
  // The price less the wallet's super cash: 0 or less when the wallet covers it.
  Velmora::Platform::BigInteger missing;
  // The pack offered; none when no pack can be bought now.
  Mintwell::ShopPackageDataPtr package;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
  // The package's id, empty without one.
  std::string PackageId() const;
};

struct DailyRewardQuote {
  // The calendar day a collect grants (day 1 again once the days defined are over).
  int32_t day = 0;
  std::vector<std::shared_ptr<Mintwell::DailyReward>> rewards;
  Velmora::Platform::DateTime nextRefreshTime;
  std::optional<Refusal> refusal;

  bool IsAllowed() const { return !refusal; }
};

class ShopOperations {
 public:
  // The id prefix of the packs the get-super-cash offer picks from, and the pack offered when
  // none is large enough.
  static constexpr const char* SUPERCASH_PACKAGE_PREFIX = "SuperCashCommon";
  static constexpr const char* MAX_SUPERCASH_PACKAGE = "SuperCashCommon6";
  static constexpr const char* MOST_POPULAR_SHELF = "MostPopular";

  ShopOperations(std::shared_ptr<Mintwell::DataManager> dataManager,
                 std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                 std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager,
                 std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager,
                 std::shared_ptr<OperationEvents> events);

  // `price` less the wallet's super cash.
  Velmora::Platform::BigInteger SuperCashMissing(const Velmora::Platform::BigInteger& price) const;
  // The first super-cash pack, in catalogue order, that can be bought now (shown, available, with
  // a price on offer) and grants at least the missing amount; without one, the largest pack
  // ("SuperCashCommon6" when it can be bought). Refused with NothingToBuy when no pack can be bought.
  SuperCashOffer QuoteSuperCashOffer(const Velmora::Platform::BigInteger& price) const;
  // What `volume` units of the shop currency `itemId` cost in super cash: the super-cash price of
  // the package that holds the fewest units (one unit first), per unit, rounded up. None when no
  // package holds the currency or the chosen one has no super-cash price on offer.
  std::optional<Velmora::Platform::BigInteger> SuperCashPriceOf(const std::string& itemId,
                                                                const Velmora::Platform::BigInteger& volume,
                                                                bool includeMostPopular) const;

  // Refused (logged "Collect it tomorrow") before the next refresh time.
  DailyRewardQuote QuoteDailyRewardCollect() const;
  // Grants the day's rewards through the calendar, then raises DailyRewardCollected.
  DailyRewardQuote CollectDailyReward();

 private:
  bool CanBeBought(const Mintwell::DefaultShopPackageData& package) const;
  Velmora::Platform::BigInteger SuperCashGranted(const Mintwell::DefaultShopPackageData& package) const;

  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager_;
  std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager_;
  std::shared_ptr<OperationEvents> events_;
};

}  // namespace Velmora::Grillhaus::Operations

/*
 * Answers price and offer questions by reading the package catalogue and the wallet afresh on each
 * call, and runs the daily reward's collect. A super-cash offer first measures the shortfall, then
 * walks the catalogue for a buyable pack that covers it. The unit price walks the same catalogue
 * for the package with the fewest units and spreads its super-cash cost. Catalogue order matters
 * to both, since it settles which of several matches wins. Only CollectDailyReward changes
 * anything; the other methods are const.
 */
#include "App/Operations/ShopOperations.h"

#include <utility>

#include "App/Operations/OperationSupport.h"
#include "Economy/Data/DailyReward.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

std::string SuperCashOffer::PackageId() const { return package ? package->Id() : std::string(); }

ShopOperations::ShopOperations(std::shared_ptr<DataManager> dataManager,
                               std::shared_ptr<InventoryManager> inventoryManager,
                               std::shared_ptr<DefaultShopPackageManager> shopPackageManager,
                               std::shared_ptr<DailyRewardManager> dailyRewardManager,
                               std::shared_ptr<OperationEvents> events)
    : dataManager_(std::move(dataManager)),
      inventoryManager_(std::move(inventoryManager)),
      shopPackageManager_(std::move(shopPackageManager)),
      dailyRewardManager_(std::move(dailyRewardManager)),
      events_(std::move(events)) {
  if (!dataManager_ || !inventoryManager_ || !shopPackageManager_ || !dailyRewardManager_ || !events_)
    throw Velmora::Platform::ArgumentException("ShopOperations is missing a collaborator");
}

// ---- super cash

BigInteger ShopOperations::SuperCashMissing(const BigInteger& price) const {
  // Stays at its default when the lookup finds no super cash, so the whole price counts as
  // missing.
  BigInteger owned;
  inventoryManager_->Wallet()->TryGetValue(SuperCashKey(*dataManager_), owned);
  return price - owned;
}

// The asset test comes first: callers go on to read the package's asset and rely on this check for
// it.
bool ShopOperations::CanBeBought(const DefaultShopPackageData& package) const {
  return package.Asset() && shopPackageManager_->IsPackageVisible(package) &&
         shopPackageManager_->IsPackageAvailable(package) &&
         !shopPackageManager_->GetPriorityVisibleCostList(package).empty();
}

// Reads the pack's first item only; further items don't count towards the grant. A pack whose
// first item is absent counts as 0. The package must have an asset.
BigInteger ShopOperations::SuperCashGranted(const DefaultShopPackageData& package) const {
  const auto& items = package.Asset()->Items();
  if (items.empty() || !items.front().Asset()) return BigInteger();
  return items.front().Asset()->Value();
}

SuperCashOffer ShopOperations::QuoteSuperCashOffer(const BigInteger& price) const {
  SuperCashOffer offer;
  offer.price = price;
  offer.missing = SuperCashMissing(price);
  // "SuperCashCommon6" when it can be bought, else the largest pack that can.
  ShopPackageDataPtr fallback;
  for (const auto& package : shopPackageManager_->GetAllPackageData()) {
    if (!package || package->Id().find(SUPERCASH_PACKAGE_PREFIX) == std::string::npos) continue;
    if (!CanBeBought(*package)) continue;
    const BigInteger granted = SuperCashGranted(*package);
    // The first match wins, even if a later pack fits more closely. With 500 missing and packs of
    // 100, 600 and 550 in that order, the 600 pack is offered.
    if (granted >= offer.missing) {
      offer.package = package;
      return offer;
    }
    // Remembers the best pack so far in case none is large enough: with 500 missing, 100 is kept
    // first and then replaced by 300. Once MAX_SUPERCASH_PACKAGE is the fallback, no other pack
    // replaces it, whatever it grants.
    if (package->Id() == MAX_SUPERCASH_PACKAGE || !fallback ||
        (fallback->Id() != MAX_SUPERCASH_PACKAGE && granted > SuperCashGranted(*fallback)))
      fallback = package;
  }
  offer.package = fallback;
  if (!offer.package) offer.refusal = Silent(RefusalReason::NothingToBuy);
  return offer;
}

std::optional<BigInteger> ShopOperations::SuperCashPriceOf(const std::string& itemId,
                                                           const BigInteger& volume,
                                                           bool includeMostPopular) const {
  ShopPackageDataPtr chosen;
  BigInteger chosenQuantity;
  for (const auto& package : shopPackageManager_->GetAllPackageData()) {
    if (!package || !package->Asset()) continue;
    if (!includeMostPopular && package->Asset()->LayoutGroupId() == MOST_POPULAR_SHELF) continue;
    BigInteger quantity;
    // A package may list the currency in several items, so they are added up: two items of 5 make
    // 10 units.
    for (const auto& item : package->Asset()->Items())
      if (item.Asset() && item.Asset()->RefId() == itemId) quantity += item.Quantity();
    // Dropping packages without units also keeps the division below from dividing by zero.
    if (quantity.Sign() <= 0) continue;
    // The strict comparison keeps the earlier of two packages with equal units.
    if (!chosen || quantity < chosenQuantity) {
      chosen = package;
      chosenQuantity = quantity;
    }
    // No package can hold fewer than one unit, so the search can end.
    if (quantity == 1) break;
  }
  if (!chosen) return std::nullopt;
  const std::string superCash = SuperCashKey(*dataManager_);
  // If the chosen package has no super-cash cost, the result is none; the next smallest package is
  // not tried.
  for (const DefaultShopPackageCost* cost : shopPackageManager_->GetPriorityVisibleCostList(*chosen)) {
    if (cost == nullptr || cost->Id() != superCash) continue;
    // The price is the whole package's: spread it over its units, rounding up so that buying
    // units one by one never costs less than the package.
    BigInteger total = cost->Value() * volume;
    // Multiplying by the volume first means rounding happens once, on the total. With 10 units for
    // 25 and a volume of 3, 75 / 10 is 7 with a remainder, so the result is 8.
    BigInteger unitPrice = total / chosenQuantity;
    if (!(total % chosenQuantity).IsZero()) ++unitPrice;
    return unitPrice;
  }
  return std::nullopt;
}

// ---- daily reward

DailyRewardQuote ShopOperations::QuoteDailyRewardCollect() const {
  DailyRewardQuote quote;
  quote.nextRefreshTime = dailyRewardManager_->nextRefreshTime();
  quote.day = dailyRewardManager_->CurrentDailyRewardDay();
  quote.rewards = dailyRewardManager_->GetDailyRewards(quote.day);
  // A day without rewards falls back to day 1, and the quote's day moves with it so that the event
  // names the day shown.
  if (quote.rewards.empty()) {
    quote.day = 1;
    quote.rewards = dailyRewardManager_->GetDailyRewards(1);
  }
  // Missing rewards are tested before the time, so an empty calendar never tells the player to
  // come back tomorrow.
  if (quote.rewards.empty())
    quote.refusal = Silent(RefusalReason::NothingToCollect);
  else if (!dailyRewardManager_->CanCollectDailyReward())
    quote.refusal = Logged(RefusalReason::NotYet, "Collect it tomorrow");
  return quote;
}

DailyRewardQuote ShopOperations::CollectDailyReward() {
  DailyRewardQuote quote = QuoteDailyRewardCollect();
  if (quote.refusal) {
    events_->Refuse("CollectDailyReward", *quote.refusal);
    return quote;
  }
  // The event below uses the day and rewards quoted before this call, not what the manager reports
  // afterwards.
  dailyRewardManager_->CollectDailyReward();
  events_->Raise(DailyRewardCollected{quote.day, quote.rewards});
  return quote;
}

}  // namespace Velmora::Grillhaus::Operations

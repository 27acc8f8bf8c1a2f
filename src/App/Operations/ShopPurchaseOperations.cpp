/*
 * Prices one cost option of a shop package and buys it. QuotePurchase finds the package, picks the
 * option by its place in the visible cost list, fills in the price and shortfall, and only then
 * decides on a refusal. PurchaseAsync takes that quote, stops on a refusal, and otherwise awaits
 * the package manager. PackagePurchased is raised only when the manager returns items, so an
 * outcome can have an allowed quote and still no purchase.
 */
#include "App/Operations/ShopPurchaseOperations.h"

#include <utility>

#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Operations {

using Velmora::Platform::BigInteger;
using Velmora::Platform::Task;

namespace {

constexpr const char* kOperation = "PurchasePackage";

// Gives the default amount when the lookup finds no entry for the currency.
BigInteger Held(const Mintwell::InventoryManager& inventory, const std::string& currency) {
  BigInteger held;
  inventory.Wallet()->TryGetValue(currency, held);
  return held;
}

}  // namespace

ShopPurchaseOperations::ShopPurchaseOperations(
    std::shared_ptr<Mintwell::DataManager> dataManager,
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
    std::shared_ptr<Mintwell::ShopPackageManager> shopPackageManager, std::shared_ptr<OperationEvents> events)
    : dataManager_(std::move(dataManager)),
      inventoryManager_(std::move(inventoryManager)),
      shopPackageManager_(std::move(shopPackageManager)),
      events_(std::move(events)) {
  if (!inventoryManager_ || !shopPackageManager_ || !events_)
    throw Velmora::Platform::ArgumentException("ShopPurchaseOperations is missing a collaborator");
}

PackagePurchaseQuote ShopPurchaseOperations::QuotePurchase(const std::string& packageId, int costIndex,
                                                           bool useDailyBoughtForLevelTable) const {
  PackagePurchaseQuote quote;
  quote.packageId = packageId;
  quote.costIndex = costIndex;
  const auto record = shopPackageManager_->GetPackageData(packageId);
  if (record == nullptr || record->Asset() == nullptr) {
    quote.refusal = Logged(RefusalReason::UnknownTarget, "No shop package " + packageId);
    return quote;
  }
  const auto offered = shopPackageManager_->GetPriorityVisibleCostList(*record);
  // The index counts within the list of visible costs, which is fetched anew here, so it must come
  // from that same list. The negative test has to precede the cast to size_t.
  if (costIndex < 0 || static_cast<size_t>(costIndex) >= offered.size()) {
    quote.refusal = Silent(RefusalReason::NotOffered);
    return quote;
  }
  const Mintwell::DefaultShopPackageCost& cost = *offered[static_cast<size_t>(costIndex)];
  // Points at the option itself and not at a copy, so it must not be read once the option may have
  // been replaced.
  quote.cost = &cost;
  quote.currency = cost.Id();
  if (cost.Type() == "Currency") {
    quote.kind = PriceKind::Currency;
    quote.price = shopPackageManager_->GetPackageCostValue(*record, cost, useDailyBoughtForLevelTable);
    const BigInteger held = Held(*inventoryManager_, cost.Id());
    // With a price of 100 and 60 held, 40 is missing; when the wallet covers the price, the field
    // keeps its default.
    if (held < quote.price) quote.missing = quote.price - held;
  } else if (cost.Type() == "VideoAd") {
    // A video has no price or shortfall, which matters to the affordability refusal below.
    quote.kind = PriceKind::Video;
  } else {
    quote.refusal = Logged(RefusalReason::Unpriced, "Cannot Handle Undefined Cost " + cost.Type());
    return quote;
  }
  // These tests run after the price is filled in, so a refused quote can still show it. The first
  // that fails gives the reason: a hidden package is NotOffered even if it is also sold out.
  if (!record->Asset()->specialPackageId.empty() || !shopPackageManager_->IsPackageVisible(*record)) {
    quote.refusal = Silent(RefusalReason::NotOffered);
  } else if (!shopPackageManager_->IsPackageAvailable(*record)) {
    quote.refusal = Silent(RefusalReason::SoldOut);
  } else if (!shopPackageManager_->IsPackageAffordable(*record, cost)) {
    // Blames the wallet only when there is a shortfall. An option that is unaffordable for another
    // reason, as a video must be, is reported as SoldOut.
    quote.refusal = quote.missing > BigInteger(0) ? NotEnoughCash(cost.Id()) : Silent(RefusalReason::SoldOut);
  }
  return quote;
}

// The id is taken by value because a coroutine may outlive the caller's string.
Task<PackagePurchaseOutcome> ShopPurchaseOperations::PurchaseAsync(std::string packageId, int costIndex) {
  PackagePurchaseOutcome outcome{QuotePurchase(packageId, costIndex), std::nullopt};
  if (outcome.quote.refusal) {
    events_->Refuse(kOperation, *outcome.quote.refusal);
    co_return outcome;
  }
  // Keep what the event reports: the option pointed at may be replaced while a video plays.
  const std::string currency = outcome.quote.currency;
  const BigInteger price = outcome.quote.price;
  // After the await only locals and parameters are used, so the event can still be raised if this
  // object is gone by then.
  const std::shared_ptr<OperationEvents> events = events_;
  // The id can be moved away because the quote holds its own copy for the event.
  outcome.items = co_await shopPackageManager_->PurchasePackage(std::move(packageId), costIndex);
  if (outcome.items)
    events->Raise(PackagePurchased{outcome.quote.packageId, costIndex, currency, price,
                                   static_cast<int32_t>(outcome.items->size())});
  co_return outcome;
}

}  // namespace Velmora::Grillhaus::Operations

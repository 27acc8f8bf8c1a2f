/*
 * Lists the super managers, prices the next gacha pull and grants a pulled manager. The quote
 * methods are const and report a refusal inside their result. Showing a pull first writes the
 * day's count into the package and then quotes from it, while accepting one quotes first and
 * grants only if nothing was refused. The link between them is the package's daily bought count,
 * kept under the price option's count id: showing raises it to at least 1, pricing reads it, and
 * accepting may set it back to 0.
 */
#include "App/Operations/SuperManagerOperations.h"

#include <algorithm>
#include <utility>

#include "App/Operations/OperationEvents.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Data/ShopAssets.h"
#include "Economy/Shop/ShopPackageData.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

SuperManagerOperations::SuperManagerOperations(std::shared_ptr<DataManager> dataManager,
                                               std::shared_ptr<InventoryManager> inventoryManager,
                                               std::shared_ptr<IShopPackageManager> shopPackageManager,
                                               std::shared_ptr<OperationEvents> events)
    : dataManager_(std::move(dataManager)),
      inventoryManager_(std::move(inventoryManager)),
      shopPackageManager_(std::move(shopPackageManager)),
      events_(std::move(events)) {
  // Later methods use these pointers without testing them again, so a missing one must stop
  // construction.
  if (!dataManager_ || !inventoryManager_ || !shopPackageManager_ || !events_)
    throw Velmora::Platform::ArgumentException("SuperManagerOperations is missing a collaborator");
}

// A player without a super manager inventory owns none.
bool SuperManagerOperations::IsOwned(const std::string& managerId) const {
  const auto& supers = inventoryManager_->SuperManagerInventory();
  return supers && supers->ContainsKey(managerId);
}

SuperManagerRoster SuperManagerOperations::Roster() const {
  SuperManagerRoster roster;
  for (const auto& [id, asset] : *dataManager_->ManagerData()) {
    // Skipped entries are not counted either, so total equals hired and others together.
    if (!asset || asset->rarity < 1) continue;
    (IsOwned(id) ? roster.hired : roster.others).push_back(id);
    ++roster.total;
  }
  // Counted from the inventory and not from the hired list: with 5 owned records, one of them for
  // a manager no longer listed, hired holds 4 and this is 5. It stays 0 without an inventory.
  if (const auto& supers = inventoryManager_->SuperManagerInventory())
    roster.ownedCount = static_cast<int32_t>(supers->Count());
  return roster;
}

GachaPullQuote SuperManagerOperations::QuoteGachaPull(const std::string& managerId,
                                                      const DefaultShopPackageData& package,
                                                      const DefaultShopPackageCost& cost) const {
  GachaPullQuote quote;
  quote.managerId = managerId;
  quote.currency = cost.Id();
  std::shared_ptr<ManagerAsset> manager;
  // An unknown manager leaves here with no price or rarity set.
  if (!dataManager_->ManagerData()->TryGetValue(managerId, manager) || !manager) {
    quote.refusal = Logged(RefusalReason::UnknownTarget, "No super manager " + managerId);
    return quote;
  }
  quote.rarity = manager->rarity;
  // A day's first pull is counted as made once it is shown.
  DefaultShopPackageData counted = package;
  // The package is const here, so the raised count goes into the copy used for pricing. A count of
  // 0 is priced as 1, while a count of 3 stays 3.
  const std::string key = cost.BoughtCountId();
  auto& pulls = counted.DailyBoughtCount()[key];
  pulls = std::max(pulls, 1);
  quote.price = shopPackageManager_->GetPackageCostValue(counted, cost, false);
  // Entry 1 matches a count of one pull. If it is 100 and the price now is 80, 100 is kept as the
  // undiscounted price; at 100 or more the field stays empty. A table with a single entry has no
  // entry 1 to compare with.
  if (const auto& table = cost.LevelTable(); table && table->Count() > 1) {
    const BigInteger& first = table->Item(1);
    if (quote.price < first) quote.undiscountedPrice = first;
  }
  // Only a currency price is checked against the wallet; other kinds are quoted without a refusal
  // for lack of funds.
  if (cost.Type() == "Currency") {
    BigInteger held;
    inventoryManager_->Wallet()->TryGetValue(cost.Id(), held);
    if (held < quote.price) quote.refusal = NotEnoughCash(cost.Id());
  }
  return quote;
}

// Unlike the quote, this writes the count into the caller's package, so later quotes and pulls
// start from it. Showing again changes nothing once the count is 1 or more.
GachaPullQuote SuperManagerOperations::ShowGachaPull(const std::string& managerId,
                                                     DefaultShopPackageData& package,
                                                     const DefaultShopPackageCost& cost) {
  auto& pulls = package.DailyBoughtCount()[cost.BoughtCountId()];
  pulls = std::max(pulls, 1);
  return QuoteGachaPull(managerId, package, cost);
}

GachaAcceptQuote SuperManagerOperations::QuoteGachaAccept(const std::string& managerId,
                                                          const std::string& packageId,
                                                          const DefaultShopPackageCost& cost) const {
  GachaAcceptQuote quote;
  quote.managerId = managerId;
  quote.packageId = packageId;
  quote.itemId = managerId;
  // A limit of 0 or less means no daily limit: 0 resets the count on acceptance, 5 leaves it
  // running.
  quote.resetsPullPrice = cost.DailyLimit() <= 0;
  std::shared_ptr<ManagerAsset> manager;
  std::shared_ptr<DefaultShopPackageItemAsset> item;
  // These three lookups are the preconditions of accepting, which uses the item and the package
  // without testing them again.
  if (!dataManager_->ManagerData()->TryGetValue(managerId, manager) || !manager || manager->rarity < 1)
    quote.refusal = Logged(RefusalReason::UnknownTarget, "No super manager " + managerId);
  else if (!dataManager_->ShopPackageItemData()->TryGetValue(managerId, item) || !item)
    quote.refusal =
        Logged(RefusalReason::UnknownTarget, "No shop item grants the super manager " + managerId);
  else if (!shopPackageManager_->GetPackageData(packageId))
    quote.refusal = Logged(RefusalReason::UnknownTarget, "No shop package " + packageId);
  return quote;
}

GachaAcceptQuote SuperManagerOperations::AcceptGachaManager(const std::string& managerId,
                                                            const std::string& packageId,
                                                            const DefaultShopPackageCost& cost) {
  GachaAcceptQuote quote = QuoteGachaAccept(managerId, packageId, cost);
  if (quote.refusal) {
    events_->Refuse("AcceptGachaManager", *quote.refusal);
    return quote;
  }
  // The quote has just found this item, so the lookup by key is expected to succeed.
  shopPackageManager_->itemHandler()->SendItem(*dataManager_->ShopPackageItemData()->Item(quote.itemId));
  // A price option with a daily limit keeps counting the day's pulls.
  if (quote.resetsPullPrice)
    shopPackageManager_->GetPackageData(packageId)->DailyBoughtCount()[cost.BoughtCountId()] = 0;
  // Raised after the grant and any reset, with the flag telling listeners whether the pull prices
  // started over.
  events_->Raise(SuperManagerKept{managerId, packageId, quote.resetsPullPrice});
  return quote;
}

}  // namespace Velmora::Grillhaus::Operations

/*
 * Prices cost options, picks the ones on offer, and takes or returns payment. GetPackageCostValue
 * is the common source of the price: affordability, the ticket rule, payment and refund go through
 * it, so they agree as long as the purchase counts do not change in between.
 * GetPriorityVisibleCostList filters by the limits and gives the list that DeduceCost indexes. The
 * counts are only read here; recording a purchase is left to the caller.
 */
#include "Economy/Shop/ShopPackageCostHandler.h"

#include <algorithm>
#include <utility>

#include "Economy/Videos/RewardedVideoController.h"
#include "Platform/Core/Log.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;
using Velmora::Platform::Task;

namespace {

constexpr const char* kCurrency = "Currency";
constexpr const char* kVideoAd = "VideoAd";
// Its level-table prices follow the daily count, so they start over every day.
constexpr const char* kDailyPricedLayout = "SuperManagerGacha";

bool IsDailyPriced(const DefaultShopPackageData& data) {
  return data.Asset() && data.Asset()->LayoutGroupId() == kDailyPricedLayout;
}

// Entry `purchase` of the table (the first purchase is 1), its last entry once it runs out.
BigInteger LevelPrice(const LevelTable& table, int64_t purchase) {
  // The clamp is done in 64 bits before narrowing. With a Count of 5, purchase 3 reads entry 3 and
  // purchase 7 reads min(4, 7) = 4, the last one.
  return table.Item(static_cast<int32_t>(std::min<int64_t>(table.Count() - 1, purchase)));
}

BigInteger WalletAmount(const InventoryManager& inventory, const std::string& key) {
  BigInteger amount(0);
  inventory.Wallet()->TryGetValue(key, amount);
  return amount;
}

}  // namespace

ShopPackageCostHandler::ShopPackageCostHandler(
    std::shared_ptr<InventoryManager> inventoryManager,
    std::shared_ptr<RewardedVideoController> rewardedVideoController)
    : inventoryManager_(std::move(inventoryManager)),
      rewardedVideoController_(std::move(rewardedVideoController)) {}

BigInteger ShopPackageCostHandler::GetPackageCostValue(const DefaultShopPackageData& data,
                                                       const DefaultShopPackageCost& cost,
                                                       bool useDailyBoughtForLevelTable) const {
  if (!cost.LevelTable()) return cost.Value();
  // A daily-priced layout uses the daily count even when the caller passes false.
  const auto& counts =
      IsDailyPriced(data) || useDailyBoughtForLevelTable ? data.DailyBoughtCount() : data.BoughtCount();
  // The price is that of the next purchase: with 2 already counted, entry 3 is read.
  return LevelPrice(*cost.LevelTable(), int64_t{CountOf(counts, cost.BoughtCountId())} + 1);
}

BigInteger ShopPackageCostHandler::GetPackageWithMultiTimesCostValue(const DefaultShopPackageData& data,
                                                                     const DefaultShopPackageCost& cost,
                                                                     int times) const {
  // Without a table every purchase costs the same; a negative times counts as 0 instead of giving
  // a negative total.
  if (!cost.LevelTable()) return cost.Value() * BigInteger(std::max(times, 0));
  const int64_t bought = CountOf(data.BoughtCount(), cost.BoughtCountId());
  BigInteger total(0);
  // Each purchase moves one entry on: with 2 bought and times at 3, entries 3, 4 and 5 are added,
  // and past the end of the table its last entry repeats.
  for (int i = 0; i < times; ++i) total += LevelPrice(*cost.LevelTable(), bought + i + 1);
  return total;
}

bool ShopPackageCostHandler::IsPackageCostNotOverLimit(const DefaultShopPackageData& data,
                                                       const DefaultShopPackageCost& cost) const {
  // A limit below 1 means no limit. With a limit of 3, counts 0 to 2 pass and 3 fails. Options
  // with the same BoughtCountId share one count.
  const std::string key = cost.BoughtCountId();
  const bool lifetimeOk = cost.LifetimeLimit() < 1 || CountOf(data.BoughtCount(), key) < cost.LifetimeLimit();
  const bool dailyOk = cost.DailyLimit() < 1 || CountOf(data.DailyBoughtCount(), key) < cost.DailyLimit();
  if (!lifetimeOk || !dailyOk) return false;
  // Tickets are spent, not earned: an option priced in tickets the player lacks is not offered.
  if (cost.Type() == kCurrency && (cost.Id() == "boost_ticket" || cost.Id() == "super_mystery_boost_ticket"))
    return WalletAmount(*inventoryManager_, cost.Id()) >= GetPackageCostValue(data, cost, false);
  return true;
}

ShopPackageCostList ShopPackageCostHandler::GetPriorityVisibleCostList(
    const DefaultShopPackageData& data) const {
  ShopPackageCostList result;
  if (!data.Asset()) return result;
  const auto& costs = data.Asset()->Costs();
  // One pass that keeps the best priority seen so far: a better one empties the group, an equal
  // one joins it, a worse one is skipped. Priorities 1, 3, 2, 3 with highest set leave the two 3s,
  // in the order of the definition.
  auto groupOf = [&](bool withinLimits, bool highest) {
    ShopPackageCostList group;
    for (const auto& cost : costs) {
      if (withinLimits && !IsPackageCostNotOverLimit(data, cost)) continue;
      if (!group.empty() && group.front()->Priority() != cost.Priority()) {
        const bool better = highest ? cost.Priority() > group.front()->Priority()
                                    : cost.Priority() < group.front()->Priority();
        if (!better) continue;
        group.clear();
      }
      group.push_back(&cost);
    }
    return group;
  };
  result = groupOf(true, true);
  // A sold-out package still shows a price: its lowest-priority options.
  if (result.empty()) result = groupOf(false, false);
  return result;
}

bool ShopPackageCostHandler::IsPackageAffordable(const DefaultShopPackageData& data,
                                                 const DefaultShopPackageCost& cost) const {
  const BigInteger price = GetPackageCostValue(data, cost, false);
  if (!IsPackageCostNotOverLimit(data, cost)) return false;
  if (cost.Type() == kCurrency) return WalletAmount(*inventoryManager_, cost.Id()) >= price;
  // Whether a video plays to its end is known only once DeduceCost has run it.
  if (cost.Type() == kVideoAd) return true;
  Velmora::Platform::Log::Error("Cost type not handled");
  return false;
}

Task<ShopPackagePurchaseEventArgs> ShopPackageCostHandler::DeduceCost(ShopPackageDataPtr data, int costIdx) {
  const ShopPackageCostList costs = GetPriorityVisibleCostList(*data);
  // The index refers to the list as it stands now, so counts changed since the caller built its
  // own list may shift it. at() throws on an index out of range, negative ones included.
  const DefaultShopPackageCost& cost = *costs.at(static_cast<size_t>(costIdx));
  const BigInteger price = GetPackageCostValue(*data, cost, IsDailyPriced(*data));
  if (cost.Type() == kCurrency) {
    auto& wallet = *inventoryManager_->Wallet();
    if (!wallet.ContainsKey(cost.Id()))
      co_return ShopPackagePurchaseEventArgs(data, false, ShopPackagePurchaseFailReason::PackageNotAffordable,
                                             std::nullopt);
    IInventoryExtensions::Increment(wallet, cost.Id(), -price);
    co_return ShopPackagePurchaseEventArgs(data, true, ShopPackagePurchaseFailReason::None, std::nullopt);
  }
  if (cost.Type() == kVideoAd) {
    // The data parameter is a shared pointer held by the coroutine, so the record stays alive
    // while the video runs.
    auto video = co_await rewardedVideoController_->StartRewardedVideoAdAsync(cost.Id());
    if (video.first == RewardedVideoController::VideoRewardResult::Success)
      co_return ShopPackagePurchaseEventArgs(data, true, ShopPackagePurchaseFailReason::None, std::nullopt);
    ShopPackagePurchaseEventArgs failed(data, false, ShopPackagePurchaseFailReason::VideoAdNotCompleted,
                                        std::nullopt);
    failed.data = std::move(video);
    co_return failed;
  }
  Velmora::Platform::Log::Error("Cost type not handled");
  co_return ShopPackagePurchaseEventArgs(data, false, ShopPackagePurchaseFailReason::None, std::nullopt);
}

// Has to run before the purchase is counted: a payment at count 2 took entry 3 of a level table,
// and after counting, the refund would give back entry 4.
void ShopPackageCostHandler::RefundCost(const DefaultShopPackageData& data,
                                        const DefaultShopPackageCost& cost) {
  // A video cannot be given back; only currency was taken.
  if (cost.Type() != kCurrency) return;
  auto& wallet = *inventoryManager_->Wallet();
  if (wallet.ContainsKey(cost.Id()))
    IInventoryExtensions::Increment(wallet, cost.Id(), GetPackageCostValue(data, cost, IsDailyPriced(data)));
}

}  // namespace Velmora::Mintwell

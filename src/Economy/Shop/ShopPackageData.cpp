/*
 * Works out a package's availability from its counters and its definition's limits on every call,
 * so a raised count takes effect without touching the stored flags.
 */
#include "Economy/Shop/ShopPackageData.h"

namespace Velmora::Mintwell {

int32_t CountOf(const ShopPackageData::CountDictionary& counts, const std::string& key) {
  const auto it = counts.find(key);
  return it == counts.end() ? 0 : it->second;
}

namespace {

// Zero or a negative limit means unlimited; with a limit of 2, counts 0 and 1 pass and 2 does not.
bool WithinLimit(int32_t limit, int32_t count) { return limit <= 0 || count < limit; }

}  // namespace

bool ShopPackageData::LifetimeAvailable() const {
  if (!asset_) return lifetimeAvailable;
  for (const auto& cost : asset_->Costs())
    if (WithinLimit(cost.LifetimeLimit(), CountOf(boughtCount, cost.BoughtCountId()))) return true;
  return false;
}

bool ShopPackageData::DailyBoughtAvailable() const {
  if (!asset_) return dailyBoughtAvailable;
  for (const auto& cost : asset_->Costs())
    if (WithinLimit(cost.DailyLimit(), CountOf(dailyBoughtCount, cost.BoughtCountId()))) return true;
  return false;
}

bool ShopPackageData::Available() const {
  if (!asset_ || !available) return available;
  return LifetimeAvailable() && DailyBoughtAvailable();
}

}  // namespace Velmora::Mintwell

/*
 * Grants calendar rewards once the game clock reaches the refresh hour following the last
 * collection. The saved record drives both decisions: its time sets the next refresh and its index
 * picks the day, and collecting updates both.
 */
#include "Economy/Shop/DailyRewardManager.h"

#include <cmath>
#include <utility>

#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Platform/Core/Log.h"
#include "Simulation/Clock/GameTimeManager.h"

namespace Velmora::Mintwell {

using Velmora::Platform::DateTime;

DailyRewardManager::DailyRewardManager(std::shared_ptr<const DataManager> dataManager,
                                       std::shared_ptr<const GameTimeManager> gameTimeManager,
                                       std::shared_ptr<IShopPackageManager> shopPackageManager)
    : dataManager_(std::move(dataManager)),
      gameTimeManager_(std::move(gameTimeManager)),
      shopPackageManager_(std::move(shopPackageManager)) {}

int DailyRewardManager::DAILY_REWARD_REFRESH_HOUR() const {
  return dataManager_->generalSettings()->DAILY_REWARD_REFRESH_HOUR;
}

DateTime DailyRewardManager::lastRefreshTime() const {
  return DateTime::FromBinary(data_.lastDailyRewardRefreshTime);
}

double DailyRewardManager::lastRefreshSeconds() const {
  return (lastRefreshTime() - UnixEpoch()).TotalSeconds();
}

// Shifts time so days begin at the refresh hour, then rounds down. With hour 5, a collection at
// 04:00 gives 05:00 the same day, and one at exactly 05:00 gives 05:00 the next day.
DateTime DailyRewardManager::nextRefreshTime() const {
  constexpr double kDay = 86400;
  const double s = lastRefreshSeconds();
  const double h = DAILY_REWARD_REFRESH_HOUR() * 3600.0;
  return UnixEpoch().AddSeconds(std::floor((s + kDay - h) / kDay) * kDay + h);
}

bool DailyRewardManager::CanCollectDailyReward() const {
  return gameTimeManager_->Now() >= nextRefreshTime();
}

bool DailyRewardManager::TryCollectDailyReward() {
  if (!CanCollectDailyReward()) return false;
  CollectDailyReward();
  return true;
}

void DailyRewardManager::CollectDailyReward() {
  Velmora::Platform::Log::Information("CollectDailyReward");
  int32_t idx = data_.dailyRewardIdx;
  auto rewards = GetDailyRewards(idx + 1);
  // No rewards for the next day ends the cycle: with days 1 to 7, index 7 looks up day 8, falls
  // back to day 1 and stores 1. A gap in the numbering restarts it too.
  if (rewards.empty()) {
    rewards = GetDailyRewards(1);
    idx = 0;
  }
  const auto& items = *dataManager_->ShopPackageItemData();
  for (const auto& reward : rewards)
    shopPackageManager_->itemHandler()->SendItem(*items.Item(reward->Reward()));
  // Updated after sending, so an exception above leaves the day uncollected.
  data_.dailyRewardIdx = idx + 1;
  data_.lastDailyRewardRefreshTime = gameTimeManager_->Now().ToBinary();
}

// Several rewards may share a day; an empty result tells CollectDailyReward to start over.
std::vector<std::shared_ptr<DailyReward>> DailyRewardManager::GetDailyRewards(int day) const {
  std::vector<std::shared_ptr<DailyReward>> result;
  for (const auto& [key, reward] : *dataManager_->DailyRewardData())
    if (reward->Day() == day) result.push_back(reward);
  return result;
}

}  // namespace Velmora::Mintwell

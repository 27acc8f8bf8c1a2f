#pragma once
// The daily reward calendar: from a fixed hour of the UTC day, once a day, the rewards of the
// next calendar day may be collected; after the last day defined it starts again at day 1.
// Its state is a saved record, so a restart neither grants a day again nor loses the count.
#include <cstdint>
#include <memory>
#include <vector>

#include "Economy/Data/DailyReward.h"
#include "Platform/Time/DateTime.h"

namespace Velmora::Mintwell {

class DataManager;
class GameTimeManager;
class IShopPackageManager;

// The calendar's saved record, under the key "DailyReward".
struct DailyRewardData {
  static constexpr const char* SAVE_KEY = "DailyReward";

  int32_t dailyRewardIdx = 0;              // the last day collected in this cycle, 0 at the start
  int64_t lastDailyRewardRefreshTime = 0;  // the last collection, DateTime::ToBinary form; 0: never

  friend bool operator==(const DailyRewardData&, const DailyRewardData&) = default;
};

class DailyRewardManager {
 public:
  DailyRewardManager(std::shared_ptr<const DataManager> dataManager,
                     std::shared_ptr<const GameTimeManager> gameTimeManager,
                     std::shared_ptr<IShopPackageManager> shopPackageManager);

  static Velmora::Platform::DateTime UnixEpoch() { return Velmora::Platform::DateTime::UnixEpoch(); }

  int DAILY_REWARD_REFRESH_HOUR() const;
  Velmora::Platform::DateTime lastRefreshTime() const;
  // Negative before the first collection.
  double lastRefreshSeconds() const;
  // The first refresh hour strictly after the last collection.
  Velmora::Platform::DateTime nextRefreshTime() const;
  int CurrentDailyRewardDay() const { return data_.dailyRewardIdx + 1; }

  bool CanCollectDailyReward() const;
  bool TryCollectDailyReward();
  // Grants the next day's rewards (day 1 once the calendar is over) without asking. A reward
  // naming no item throws before the day advances.
  void CollectDailyReward();
  std::vector<std::shared_ptr<DailyReward>> GetDailyRewards(int day) const;

  // The saved record and its restoring.
  const DailyRewardData& data() const { return data_; }
  void LoadSave(const DailyRewardData& saved) { data_ = saved; }

 private:
  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<const GameTimeManager> gameTimeManager_;
  std::shared_ptr<IShopPackageManager> shopPackageManager_;
  DailyRewardData data_;
};

}  // namespace Velmora::Mintwell

/*
 * Checks the daily reward calendar: when the next reward opens, which day comes next and what a
 * restart remembers. The fixture fills the shop with seven days of gems plus a chest, and sets the
 * refresh hour to 4. Tests move the clock by hand, collect through the calendar, and read the
 * wallet that the shop pays into. The day advances after a successful grant, so a failed one can
 * be tried again.
 */
#include <gtest/gtest.h>

#include "Economy/Shop/DailyRewardManager.h"
#include "ShopFixture.h"

namespace Velmora::Mintwell::Testing {
namespace {

class DailyRewardTest : public ShopFixture {
 public:
  DailyRewardTest() {
    auto settings = std::make_shared<GeneralSettings>();
    settings->DAILY_REWARD_REFRESH_HOUR = 4;
    data->SetgeneralSettings(settings);
    std::vector<std::shared_ptr<DefaultShopPackageItemAsset>> itemList;
    std::vector<std::shared_ptr<DailyReward>> days;
    for (int day = 1; day <= 7; ++day) {
      const std::string id = "gems_day" + std::to_string(day);
      // Day N pays N gems, so the wallet total tells which days were paid: seven days give 1 + 2 +
      // ... + 7 = 28.
      itemList.push_back(MakeItem(id, "Currency", "gems", day));
      days.push_back(Day(day, id));
    }
    itemList.push_back(MakeItem("chest", "Chest", "chest_common", 1));
    days.push_back(Day(7, "chest"));  // day 7 grants two rewards
    data->SetShopPackageItemData(ListOf(itemList));
    data->SetDailyRewardData(ListOf(days));
    Start({});
  }
  static std::shared_ptr<DailyReward> Day(int day, const std::string& reward) {
    auto d = std::make_shared<DailyReward>();
    // The reward is part of the name because day 7 has two entries, which would otherwise share
    // one.
    d->SetName("day" + std::to_string(day) + reward);
    d->day = day;
    d->reward = reward;
    return d;
  }
  void At(DateTime when) { rig.utc->Set(when); }

  // Member initializers run before the constructor body, so the calendar is handed its data object
  // first and the settings and rewards are filled in later.
  DailyRewardManager calendar{data, rig.clock, shop};
};

TEST_F(DailyRewardTest, TheNextRefreshIsTheFirstRefreshHourAfterTheLastCollection) {
  // The refresh hour itself belongs to the new period: collecting at 3:59:59 opens again one
  // second later, while collecting at 4:00:00 waits a full day.
  const std::pair<DateTime, DateTime> cases[] = {
      {DateTime(2024, 5, 10, 3, 59, 59), DateTime(2024, 5, 10, 4, 0, 0)},
      {DateTime(2024, 5, 10, 4, 0, 0), DateTime(2024, 5, 11, 4, 0, 0)},
      {DateTime(2024, 5, 10, 23, 0, 0), DateTime(2024, 5, 11, 4, 0, 0)},
      {DateTime(2024, 12, 31, 5, 0, 0), DateTime(2025, 1, 1, 4, 0, 0)},
  };
  for (const auto& [collected, next] : cases) {
    At(collected);
    calendar.CollectDailyReward();
    EXPECT_EQ(calendar.nextRefreshTime(), next) << collected.ToString();
    // One second early is refused and the exact refresh time is accepted, so the limit is
    // inclusive.
    At(next.AddSeconds(-1));
    EXPECT_FALSE(calendar.CanCollectDailyReward());
    At(next);
    EXPECT_TRUE(calendar.CanCollectDailyReward());
  }
}

TEST_F(DailyRewardTest, NeverCollectedIsCollectableAndTryingTwiceCollectsOnce) {
  // A negative time marks a calendar that has not been collected yet.
  EXPECT_LT(calendar.lastRefreshSeconds(), 0);
  EXPECT_EQ(calendar.CurrentDailyRewardDay(), 1);
  EXPECT_TRUE(calendar.TryCollectDailyReward());
  EXPECT_FALSE(calendar.TryCollectDailyReward());
  EXPECT_EQ(Wallet("gems"), BigInteger(1));
  EXPECT_EQ(calendar.CurrentDailyRewardDay(), 2);
  EXPECT_TRUE(log.Contains("CollectDailyReward"));
}

TEST_F(DailyRewardTest, AfterTheLastDayTheCalendarStartsAgainAtDayOne) {
  DateTime day = DateTime(2024, 5, 10, 5, 0, 0);
  for (int i = 0; i < 7; ++i, day = day.AddDays(1)) {
    At(day);
    ASSERT_TRUE(calendar.TryCollectDailyReward()) << i;
  }
  EXPECT_EQ(Wallet("gems"), BigInteger(28));
  EXPECT_EQ(inventory->ChestInventory()->Item("chest_common"), 1) << "both rewards of day 7";
  // The loop has already moved day past the seventh collection, so this is the eighth day.
  At(day);
  ASSERT_TRUE(calendar.TryCollectDailyReward());
  EXPECT_EQ(Wallet("gems"), BigInteger(29)) << "day 1 again";
  EXPECT_EQ(calendar.CurrentDailyRewardDay(), 2);
}

TEST_F(DailyRewardTest, ARewardNamingNoItemFailsBeforeTheDayAdvances) {
  data->SetDailyRewardData(ListOf<DailyReward>({Day(1, "missing")}));
  // The day must stay at 1, or the player would lose the reward that failed.
  EXPECT_THROW(calendar.CollectDailyReward(), Velmora::Platform::KeyNotFoundException);
  EXPECT_EQ(calendar.CurrentDailyRewardDay(), 1);
}

// The calendar is a saved record: a restart after a collection neither grants it again nor
// forgets the day.
TEST_F(DailyRewardTest, ARestartKeepsTheCollectionAndTheDay) {
  At(DateTime(2024, 5, 10, 5, 0, 0));
  ASSERT_TRUE(calendar.TryCollectDailyReward());
  const DailyRewardData saved = calendar.data();

  // The second calendar shares the clock and the shop but starts empty, so what it knows of the
  // first collection comes from LoadSave.
  DailyRewardManager restarted(data, rig.clock, shop);
  restarted.LoadSave(saved);
  EXPECT_FALSE(restarted.TryCollectDailyReward());
  At(DateTime(2024, 5, 11, 4, 0, 0));
  ASSERT_TRUE(restarted.TryCollectDailyReward());
  // Day 1 paid 1 gem before the restart and day 2 paid 2 after it.
  EXPECT_EQ(Wallet("gems"), BigInteger(1 + 2));
  EXPECT_EQ(restarted.CurrentDailyRewardDay(), 3);
}

}  // namespace
}  // namespace Velmora::Mintwell::Testing

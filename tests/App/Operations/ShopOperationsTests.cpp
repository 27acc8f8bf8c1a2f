// The shop's offers outside the package list, headless on the shipped design data: the pack the
// get-super-cash prompt offers, the super-cash price of missing shop currency, and the daily
// reward's collect over more days than the calendar holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Operations/ShopOperations.h"
#include "Economy/Data/DailyReward.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "ExtraShopPackages.h"
#include "PlayerModel.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::RefusalReason;

// Adds test packages to the model's shop and moves its clock, so prices and days are set by each
// test.
class ShopOperationsTest : public PlayerModelTest {
 protected:
  Operations::ShopOperations& Shop() { return *Ops().shop; }
  // Resolves the concrete manager and not the ShopPackageManager base, because the helper for
  // extra packages is built on it.
  DefaultShopPackageManager& Packages() { return *Get<DefaultShopPackageManager>(); }

  ExtraShopPackages& Extra() {
    // Made on first use, since the data and the package manager can be resolved only after SetUp
    // has filled the container.
    if (!extra_) extra_ = std::make_unique<ExtraShopPackages>(*Get<DataManager>(), Packages());
    return *extra_;
  }
  // The price test calls this once per case with overlapping ids and counts on the packs of the
  // case before being gone.
  void AddPackages(const std::vector<PackDef>& defs) { Extra().Set(defs); }
  void AddSuperCashPacks() { Extra().SetSuperCashPacks(); }
  // Moves the clock first and then runs a second of frames, so the model has a chance to notice
  // the new time.
  void Advance(TimeSpan span) {
    utc_->Advance(span);
    Play(1);
  }

  std::unique_ptr<ExtraShopPackages> extra_;
};

TEST_F(ShopOperationsTest, TheOfferIsTheFirstPackThatCanBeBoughtAndCoversWhatIsMissing) {
  AddSuperCashPacks();
  struct Case {
    const char* name;
    BigInteger price;
    int64_t wallet;
    std::vector<std::string> hidden;
    std::vector<std::string> unavailable;
    std::string offered;
  };
  // The gap is price minus wallet: 500 with 120 held leaves 380, which the 500 pack covers, and
  // 320 leaves 200, met exactly by the second pack. When no pack covers the gap, the largest one
  // that can be bought is offered.
  const std::vector<Case> cases = {
      {"a gap of 380 takes the 500 pack", 500, 120, {}, {}, "SuperCashCommon3"},
      {"a gap met exactly takes that pack", 320, 120, {}, {}, "SuperCashCommon2"},
      {"a covered price still offers the first pack", 100, 120, {}, {}, "SuperCashCommon1"},
      {"a gap larger than every pack takes the largest", 100000, 0, {}, {}, "SuperCashCommon6"},
      {"a hidden pack is passed over", 500, 120, {"SuperCashCommon3"}, {}, "SuperCashCommon4"},
      {"an unavailable pack is passed over", 500, 120, {}, {"SuperCashCommon3"}, "SuperCashCommon4"},
      {"without the largest, the largest that can be bought",
       100000,
       0,
       {"SuperCashCommon6"},
       {"SuperCashCommon5"},
       "SuperCashCommon4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets both flags on every package in each case, so what one case hid or made unavailable is
    // restored for the next.
    for (const auto& package : Packages().GetAllPackageData()) {
      package->SetVisible(std::find(c.hidden.begin(), c.hidden.end(), package->Id()) == c.hidden.end());
      package->SetAvailable(std::find(c.unavailable.begin(), c.unavailable.end(), package->Id()) ==
                            c.unavailable.end());
    }
    SetWallet("super", c.wallet);
    const auto offer = Shop().QuoteSuperCashOffer(c.price);
    EXPECT_TRUE(offer.IsAllowed());
    EXPECT_EQ(offer.PackageId(), c.offered);
    // The difference is not cut off at zero: a price of 100 with 120 held is expected to report
    // -20 missing.
    EXPECT_EQ(offer.missing, c.price - c.wallet);
  }
}

TEST_F(ShopOperationsTest, PricesBeyondAnyMachineWordAreKeptWhole) {
  AddSuperCashPacks();
  SetWallet("super", 120);
  const BigInteger price = BigInteger::Pow(10, 30);
  const auto offer = Shop().QuoteSuperCashOffer(price);
  // Compared as text because ten to the thirtieth less 120 has thirty digits, while a 64-bit
  // integer ends at about nineteen.
  EXPECT_EQ(offer.missing.ToString(), "999999999999999999999999999880");
  EXPECT_EQ(offer.PackageId(), "SuperCashCommon6");
}

TEST_F(ShopOperationsTest, NoPackThatCanBeBoughtIsARefusalWithNothingOffered) {
  AddSuperCashPacks();
  // Hides just the super-cash packs and leaves the other packages as they are, so none of those
  // may be offered in their place.
  for (const auto& package : Packages().GetAllPackageData())
    if (package->Id().starts_with("SuperCashCommon")) package->SetVisible(false);
  const auto offer = Shop().QuoteSuperCashOffer(500);
  ASSERT_FALSE(offer.IsAllowed());
  EXPECT_EQ(offer.refusal->reason, RefusalReason::NothingToBuy);
  EXPECT_EQ(offer.package, nullptr);
}

TEST_F(ShopOperationsTest, MissingUnitsArePricedPerUnitOfTheSmallestPackage) {
  struct Case {
    const char* name;
    std::vector<PackDef> packs;
    bool includeMostPopular;
    std::optional<int64_t> price;  // of 7 missing units
  };
  // The smallest pack sets the unit price even when a larger one is cheaper per unit: 7 units at
  // 40 cost 280, although the ten-pack comes to 30 each. With five units for 160, 7 units cost
  // 1120 / 5 = 224, and the added 4 rounds any remainder up.
  const std::vector<Case> cases = {
      {"the one-unit pack's price, times the units",
       {{"rp_10", "rp_test", 10, 1, "super", 300},
        {"rp_1", "rp_test", 1, 1, "super", 40},
        {"rp_5", "rp_test", 5, 1, "super", 160}},
       false,
       40 * 7},
      {"without a one-unit pack, the smallest pack's unit price, rounded up",
       {{"rp_10", "rp_test", 10, 1, "super", 300}, {"rp_5", "rp_test", 5, 1, "super", 160}},
       false,
       (160 * 7 + 4) / 5},
      {"the most popular shelf is left out unless asked for",
       {{"rp_5", "rp_test", 5, 1, "super", 160},
        {"rp_1_popular", "rp_test", 1, 1, "super", 10, "MostPopular"}},
       false,
       (160 * 7 + 4) / 5},
      {"and taken when asked for",
       {{"rp_5", "rp_test", 5, 1, "super", 160},
        {"rp_1_popular", "rp_test", 1, 1, "super", 10, "MostPopular"}},
       true,
       10 * 7},
      {"a pack without a super-cash price has no price",
       {{"rp_1", "rp_test", 1, 1, "cash_map1", 40}},
       false,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddPackages(c.packs);
    const auto price = Shop().SuperCashPriceOf("rp_test", 7, c.includeMostPopular);
    // An absent price means that no super-cash price can be worked out, which is different from a
    // price of zero.
    if (c.price) {
      ASSERT_TRUE(price.has_value());
      EXPECT_EQ(*price, BigInteger(*c.price));
    } else {
      EXPECT_FALSE(price.has_value());
    }
  }
  // A currency sold in no package has no price either, even with the most popular shelf included.
  EXPECT_FALSE(Shop().SuperCashPriceOf("no_such_currency", 1, true).has_value());
}

TEST_F(ShopOperationsTest, TheDailyRewardGoesRoundTheCalendarOnceADay) {
  auto calendar = Get<DailyRewardManager>();
  int lastDay = 0;
  // The length of the calendar is read from the design data, so the test follows when days are
  // added or removed.
  for (const auto& [key, reward] : *Get<DataManager>()->DailyRewardData())
    lastDay = std::max(lastDay, reward->Day());
  ASSERT_GT(lastDay, 0);
  std::vector<Operations::DailyRewardCollected> collected;
  Velmora::Platform::CompositeDisposable subscriptions;
  subscriptions.Add(
      OpEvents().OnDailyRewardCollected().Subscribe([&](const auto& e) { collected.push_back(e); }));

  // A month and more, every day: past the calendar's last day it starts again at day 1.
  const int days = std::max(31, lastDay + 1);
  for (int i = 0; i < days; ++i) {
    // With a calendar of 7 days, i = 6 expects day 7 and i = 7 expects day 1 again.
    const int expected = i % lastDay + 1;
    SCOPED_TRACE("collect " + std::to_string(i + 1));
    const auto quote = Shop().QuoteDailyRewardCollect();
    ASSERT_TRUE(quote.IsAllowed());
    EXPECT_EQ(quote.day, expected);
    ASSERT_TRUE(Shop().CollectDailyReward().IsAllowed());
    // The count grows by one in each round, which also shows that the refused second collect of
    // the round before announced nothing.
    ASSERT_EQ(collected.size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(collected.back().day, expected);
    EXPECT_EQ(collected.back().rewards.size(), calendar->GetDailyRewards(expected).size());

    // Once a day: a second collect the same day is refused and changes nothing.
    const auto again = Shop().CollectDailyReward();
    ASSERT_FALSE(again.IsAllowed());
    EXPECT_EQ(again.refusal->reason, RefusalReason::NotYet);
    EXPECT_EQ(again.refusal->message.key, "Collect it tomorrow");
    // The manager's own day runs past the end: after the last of 7 days it is 8, and the next
    // quote turns that into day 1.
    EXPECT_EQ(calendar->CurrentDailyRewardDay(), expected + 1);
    // Comes last in the round, so both collects above fall on the same day and the next round
    // starts a day later.
    Advance(TimeSpan::FromDays(1));
  }
  EXPECT_EQ(collected.size(), static_cast<size_t>(days));
}

TEST_F(ShopOperationsTest, TheFirstDayGrantsItsRewards) {
  const auto quote = Shop().QuoteDailyRewardCollect();
  ASSERT_TRUE(quote.IsAllowed());
  ASSERT_FALSE(quote.rewards.empty());
  // The granted reward names an entry of the package items, and that entry holds the currency and
  // the amount.
  const auto& item = *Get<DataManager>()->ShopPackageItemData()->Item(quote.rewards.front()->Reward());
  // RefId is used as a wallet key below, which makes sense only for an item of type Currency.
  ASSERT_EQ(item.Type(), "Currency");
  const BigInteger before = Wallet(item.RefId());
  Shop().CollectDailyReward();
  // Expects exactly this item's value on top, so it holds as long as no other reward of the first
  // day pays the same currency.
  EXPECT_EQ(Wallet(item.RefId()), before + item.Value());
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing

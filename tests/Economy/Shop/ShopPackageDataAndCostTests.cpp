/*
 * Covers the counter keys, a record's availability and the cost handler's pricing, without running
 * a purchase. Records are built around a package definition and their bought counts are written by
 * hand, keyed by each option's BoughtCountId. From those counts the handler derives the price, the
 * options to offer and whether the player can pay. Most tests are tables of cases, so a new rule
 * usually needs only a new row.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"

namespace Velmora::Mintwell::Testing {
namespace {

// The key is name, priority, daily limit, lifetime limit and value, in that order; the cost type
// is not part of it. Changing any of the five in the design data therefore starts a new counter.
TEST(ShopPackageCost, BoughtCountIdJoinsTheFiveFieldsThatIdentifyAnOption) {
  EXPECT_EQ(MakeCost("Currency", "super", 50, 1, 3, 0).BoughtCountId(), "super_1_3_0_50");
  DefaultShopPackageCost levelled = MakeCost("Currency", "super", 7, 0, 0, 2, {10, 20});
  // Using the fixed 7 keeps the key stable while the table price climbs with each purchase.
  EXPECT_EQ(levelled.BoughtCountId(), "super_0_0_2_7") << "the fixed value even under a level table";
}

// The names follow no single suffix: GridX3 gains "Shop", GridX2 gains "Fat", and the direct
// button is returned unchanged.
TEST(ShopPackageItemAsset, ConvertPrefabIdNamesTheListItemTemplate) {
  const std::pair<std::string, std::string> cases[] = {
      {"GridX3", "GridX3ShopDataListItem"},
      {"GridX2", "GridX2FatDataListItem"},
      {"GridX2SuperManagerGacha", "GridX2SuperManagerLargeDataListItem"},
      {"SuperManagerPageDirectButton", "SuperManagerPageDirectButton"},
      {"Boosts", "BoostsDataListItem"},
      {"", ""},
  };
  for (const auto& [prefabId, expected] : cases)
    EXPECT_EQ(DefaultShopPackageItemAsset::ConvertPrefabId(prefabId), expected) << prefabId;
}

// Availability of a record by its counters: every option's limits are weighed independently.
TEST(ShopPackageData, AvailableNeedsOneOptionInsideEachLimit) {
  // The daily and lifetime limits are checked separately across the options. In the mixed case the
  // option at 10 has used its lifetime limit but has no daily one, and the option at 20 the
  // reverse, so each check finds one option that passes and the record stays available, though
  // neither option can be bought.
  struct Case {
    const char* name;
    std::vector<DefaultShopPackageCost> costs;
    std::map<std::string, int32_t> bought, daily;
    bool storedFlag;
    bool available;
  } cases[] = {
      {"fresh, daily limit 2", {Super(10, 2)}, {}, {}, true, true},
      {"one of two today", {Super(10, 2)}, {{"super_0_2_0_10", 1}}, {{"super_0_2_0_10", 1}}, true, true},
      {"two of two today", {Super(10, 2)}, {{"super_0_2_0_10", 2}}, {{"super_0_2_0_10", 2}}, true, false},
      {"stored flag off", {Super(10)}, {}, {}, false, false},
      {"mixed limits used up under their own keys",
       {Super(10, 0, 1), Super(20, 1, 0)},
       {{"super_0_0_1_10", 1}, {"super_0_1_0_20", 1}},
       {{"super_0_0_1_10", 1}, {"super_0_1_0_20", 1}},
       true,
       true},
      {"no options", {}, {}, {}, true, false},
  };
  for (const auto& c : cases) {
    DefaultShopPackageData record;
    record.SetAsset(MakePackage({"p", c.costs, {}}));
    record.SetBoughtCount(c.bought);
    record.SetDailyBoughtCount(c.daily);
    record.SetAvailable(c.storedFlag);
    EXPECT_EQ(record.Available(), c.available) << c.name;
  }
  DefaultShopPackageData detached;
  detached.SetAvailable(false);
  EXPECT_FALSE(detached.Available()) << "without a definition the stored flag is the answer";
}

class CostTest : public ShopFixture {
 public:
  // Options must be read back from the record's asset afterwards, since MakePackage copies them
  // and the offered list points at the asset's own copies.
  DefaultShopPackageData RecordWith(std::vector<DefaultShopPackageCost> options, std::string layout = "") {
    DefaultShopPackageData record;
    record.SetAsset(MakePackage({"p", std::move(options), {}, std::move(layout)}));
    return record;
  }
};

// The price is the entry at the bought count plus one, held at the last entry. With 0 bought it is
// entry 1, so 20; with 2 bought entry 3, so 40; with 10 bought the index runs past the end and
// gives 50. A table of one entry always gives that entry.
TEST_F(CostTest, LevelTablePricesFollowTheCountAndRepeatTheirLastEntry) {
  struct Case {
    std::vector<int64_t> table;
    int32_t bought;
    int64_t price;
  } cases[] = {
      {{10, 20, 30, 40, 50}, 0, 20},
      {{10, 20, 30, 40, 50}, 2, 40},
      {{10, 20, 30, 40, 50}, 10, 50},
      {{10}, 3, 10},
  };
  for (const auto& c : cases) {
    auto record = RecordWith({MakeCost("Currency", "super", 1, 0, 0, 0, c.table)});
    const auto& cost = record.Asset()->Costs()[0];
    record.BoughtCount()[cost.BoughtCountId()] = c.bought;
    EXPECT_EQ(costs->GetPackageCostValue(record, cost, false), BigInteger(c.price)) << c.bought;
  }
}

// With 2 bought in all and none today, the lifetime count gives entry 3, so 40, and the daily
// count gives entry 1, so 20. The SuperManagerGacha layout selects the daily count even when the
// caller does not ask for it.
TEST_F(CostTest, DailyCountPricesTheSuperManagerShelfOrWhenAsked) {
  for (const auto& [layout, askDaily, price] :
       {std::tuple{"SuperManagerGacha", false, 20}, std::tuple{"other", false, 40},
        std::tuple{"other", true, 20}}) {
    auto record = RecordWith({MakeCost("Currency", "super", 1, 0, 0, 0, {10, 20, 30, 40})}, layout);
    const auto& cost = record.Asset()->Costs()[0];
    record.BoughtCount()[cost.BoughtCountId()] = 2;
    record.DailyBoughtCount().clear();
    EXPECT_EQ(costs->GetPackageCostValue(record, cost, askDaily), BigInteger(price)) << layout;
  }
}

// From a lifetime count of 2, three purchases cost 40 + 50 + 50 = 140, the last one repeating the
// final entry. The layout would select the daily count for a single price, and that would give 20
// + 30 + 40 = 90 here. An option without a table is simply multiplied: 3 * 25 = 75.
TEST_F(CostTest, PriceOfSeveralPurchasesWalksTheLifetimeCount) {
  auto record = RecordWith({MakeCost("Currency", "super", 1, 0, 0, 0, {10, 20, 30, 40, 50}), Super(25)},
                           "SuperManagerGacha");
  const auto& levelled = record.Asset()->Costs()[0];
  record.BoughtCount()[levelled.BoughtCountId()] = 2;
  EXPECT_EQ(costs->GetPackageWithMultiTimesCostValue(record, levelled, 3), BigInteger(140));
  EXPECT_EQ(costs->GetPackageWithMultiTimesCostValue(record, levelled, 0), BigInteger(0));
  EXPECT_EQ(costs->GetPackageWithMultiTimesCostValue(record, record.Asset()->Costs()[1], 3), BigInteger(75));
}

// Both options of priority 2 are offered together; once their daily limit of 1 is reached, the
// choice drops to priority 1. The lists hold pointers, so the comparison is by identity with the
// asset's options.
TEST_F(CostTest, OfferedOptionsAreTheHighestPriorityWithinLimitsElseTheLowestOfAll) {
  auto record = RecordWith({MakeCost("Currency", "super", 10, 1, 1), MakeCost("Currency", "super", 20, 2, 1),
                            MakeCost("VideoAd", "DefaultRewardedVideo", 0, 2, 1)});
  const auto& options = record.Asset()->Costs();
  EXPECT_EQ(costs->GetPriorityVisibleCostList(record), (ShopPackageCostList{&options[1], &options[2]}));
  record.DailyBoughtCount()[options[1].BoughtCountId()] = 1;
  record.DailyBoughtCount()[options[2].BoughtCountId()] = 1;
  EXPECT_EQ(costs->GetPriorityVisibleCostList(record), (ShopPackageCostList{&options[0]}));
  record.DailyBoughtCount()[options[0].BoughtCountId()] = 1;
  EXPECT_EQ(costs->GetPriorityVisibleCostList(record), (ShopPackageCostList{&options[0]}))
      << "a sold-out package still shows its lowest-priority price";
  EXPECT_TRUE(costs->GetPriorityVisibleCostList(RecordWith({})).empty());
}

// A balance equal to the price is enough, and a price of 0 is affordable even without a wallet
// entry.
TEST_F(CostTest, AffordabilityByCostType) {
  inventory->Wallet()->SetItem("super", BigInteger(30));
  struct Case {
    DefaultShopPackageCost cost;
    bool affordable;
  } cases[] = {
      {Super(30), true},
      {Super(31), false},
      {MakeCost("Currency", "gems", 1), false},  // no such wallet entry
      {MakeCost("Currency", "gems", 0), true},
      {MakeCost("VideoAd", "DefaultRewardedVideo", 0), true},
      {MakeCost("VideoAd", "DefaultRewardedVideo", 0, 0, 1), false},  // bought today already
      {MakeCost("Coupon", "x", 0), false},
      {MakeCost("Currency", "boost_ticket", 1), false},  // tickets the player lacks are not offered
  };
  for (const auto& c : cases) {
    auto record = RecordWith({c.cost});
    const auto& cost = record.Asset()->Costs()[0];
    // Every case starts with one purchase today, which blocks only the option whose daily limit is
    // 1.
    record.DailyBoughtCount()[cost.BoughtCountId()] = 1;
    EXPECT_EQ(costs->IsPackageAffordable(record, cost), c.affordable)
        << cost.BoughtCountId() << " " << cost.Type();
  }
  EXPECT_TRUE(log.Contains("Cost type not handled"));
  auto tickets = RecordWith({MakeCost("Currency", "boost_ticket", 1)});
  EXPECT_TRUE(costs->GetPriorityVisibleCostList(tickets).size() == 1) << "the fallback still shows it";
  // Both limits of this option are 0, yet it counts as over its limit while the wallet lacks the
  // ticket. One ticket, matching the price of 1, lifts that.
  EXPECT_FALSE(costs->IsPackageCostNotOverLimit(tickets, tickets.Asset()->Costs()[0]));
  inventory->Wallet()->SetItem("boost_ticket", BigInteger(1));
  EXPECT_TRUE(costs->IsPackageCostNotOverLimit(tickets, tickets.Asset()->Costs()[0]));
}

}  // namespace
}  // namespace Velmora::Mintwell::Testing

// The super managers over the shipped catalogue: pulls of "SuperManagerGacha" (priced by the
// day's pulls: 100, 100, 150, 200, 300) are shown before they are granted; keeping one grants the
// manager's fragments and starts the prices over.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "PlayerModel.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::RefusalReason;
using Operations::SuperManagerOperations;

// Separates pulling from keeping: Pull buys through the shop, and the operations under test then
// show or accept the manager it returned.
class SuperManagerOperationsTest : public PlayerModelTest {
 protected:
  SuperManagerOperations& SuperManagers() { return *Get<SuperManagerOperations>(); }
  // The container registers the shop under its interface, so the cast reaches the concrete manager
  // whose package data and price list the helpers use.
  ShopPackageManager& Shop() {
    return *std::dynamic_pointer_cast<ShopPackageManager>(Get<IShopPackageManager>());
  }
  ShopPackageDataPtr Gacha() { return Shop().GetPackageData("SuperManagerGacha"); }
  const DefaultShopPackageCost& GachaCost() { return *Shop().GetPriorityVisibleCostList(*Gacha()).at(0); }
  // Pulls are counted under the id of the price, so reading them needs both the package record and
  // its cost.
  int32_t PullsToday() { return CountOf(Gacha()->DailyBoughtCount(), GachaCost().BoughtCountId()); }
  // The pulled manager, as the shop's purchase reports it.
  std::string Pull() {
    // Buys without showing or accepting, so the caller decides what becomes of the manager. A
    // purchase that yields no items gives an empty string.
    auto task = Shop().PurchasePackage("SuperManagerGacha", 0);
    EXPECT_TRUE(task.IsCompleted());
    const auto items = task.Result();
    if (!items || items->empty()) return {};
    return items->front().refId;
  }
  // A missing record and a null one both read as zero fragments.
  int32_t Fragments(const std::string& managerId) {
    Mintwell::ManagerInventoryItemPtr record;
    return Get<InventoryManager>()->SuperManagerInventory()->TryGetValue(managerId, record) && record
               ? record->Fragments
               : 0;
  }
};

// Follows one player through pull, reroll, keep and next pull, with balances 1000, 900, 750 and
// 650.
TEST_F(SuperManagerOperationsTest, APullIsShownWithTheRerollPriceAndOnlyTheKeptOneIsGranted) {
  SetWallet("super", BigInteger(1000));
  std::vector<Operations::SuperManagerKept> kept;
  auto subscription = OpEvents().OnSuperManagerKept().Subscribe(
      [&](const Operations::SuperManagerKept& e) { kept.push_back(e); });

  const std::string first = Pull();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(Wallet("super"), BigInteger(900));
  EXPECT_EQ(Get<InventoryManager>()->SuperManagerInventory()->Count(), 0u) << "a pull alone grants nothing";
  // The price quoted is the one a reroll would cost: with one pull made, entry 2 counted from 0,
  // which is 150.
  auto shown = SuperManagers().ShowGachaPull(first, *Gacha(), GachaCost());
  ASSERT_TRUE(shown.IsAllowed());
  EXPECT_EQ(shown.price, BigInteger(150)) << "the second pull of the day";
  EXPECT_EQ(shown.currency, "super");
  // The table rises from 100 to 150, so there is no dearer price to strike through.
  EXPECT_FALSE(shown.undiscountedPrice);
  EXPECT_EQ(shown.rarity, Get<DataManager>()->ManagerData()->Item(first)->rarity);

  // The reroll buys the same package again at the price shown; the first pull is dropped.
  const std::string second = Pull();
  ASSERT_FALSE(second.empty());
  // 900 less 150. Had showing the first pull counted it a second time, this one would have cost
  // 200.
  EXPECT_EQ(Wallet("super"), BigInteger(750));
  EXPECT_EQ(SuperManagers().ShowGachaPull(second, *Gacha(), GachaCost()).price, BigInteger(200));
  EXPECT_EQ(Get<InventoryManager>()->SuperManagerInventory()->Count(), 0u);

  const auto keep = SuperManagers().AcceptGachaManager(second, "SuperManagerGacha", GachaCost());
  ASSERT_TRUE(keep.IsAllowed());
  EXPECT_TRUE(keep.resetsPullPrice);
  // One record for two pulls: the first manager was not accepted and left no trace in the
  // inventory.
  EXPECT_EQ(Get<InventoryManager>()->SuperManagerInventory()->Count(), 1u);
  EXPECT_GT(Fragments(second), 0);
  EXPECT_TRUE(SuperManagers().IsOwned(second));
  EXPECT_EQ(PullsToday(), 0) << "a price without a daily limit starts over";
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].managerId, second);
  EXPECT_TRUE(kept[0].pullPriceReset);

  // So the next pull costs the first price again.
  Pull();
  // 750 less 100. Without the reset, two pulls would still be counted and this one would cost 200,
  // leaving 550.
  EXPECT_EQ(Wallet("super"), BigInteger(650));
}

// Shows a manager with no purchase behind it, then keeps it under a price that has a daily limit.
TEST_F(SuperManagerOperationsTest, ADayWithoutPullsShowsTheSecondPriceAndADailyLimitKeepsTheCount) {
  const std::string manager = SuperManagers().Roster().others.front();
  ASSERT_EQ(PullsToday(), 0);
  EXPECT_EQ(SuperManagers().ShowGachaPull(manager, *Gacha(), GachaCost()).price, BigInteger(150));
  EXPECT_EQ(PullsToday(), 1) << "showing a pull counts it as made";

  // A copy, so the limit applies to this test's price and the catalogue's own stays as shipped.
  DefaultShopPackageCost limited = GachaCost();
  limited.dailyLimit = 1;
  Gacha()->DailyBoughtCount()[limited.BoughtCountId()] = 1;
  // Starting the count over would hand back the one pull the limit allows for the day, so keeping
  // the manager leaves the count at 1 and the price where it was.
  EXPECT_FALSE(SuperManagers().AcceptGachaManager(manager, "SuperManagerGacha", limited).resetsPullPrice);
  EXPECT_EQ(CountOf(Gacha()->DailyBoughtCount(), limited.BoughtCountId()), 1);
  EXPECT_TRUE(SuperManagers().IsOwned(manager));
}

// The reroll price is entry 2 counted from 0, or the last entry of a shorter table: 120 from two
// entries, 200 from {100, 300, 200}. In the second table the 300 before it is dearer and is shown
// struck; in the first there is nothing to strike.
TEST_F(SuperManagerOperationsTest, AShortPriceTableHasNoDiscountAndACheaperRerollShowsTheStruckPrice) {
  const std::string manager = SuperManagers().Roster().others.front();
  struct Case {
    const char* name;
    std::vector<BigInteger> prices;
    BigInteger shown;
    std::optional<BigInteger> struck;
  };
  for (const Case& c :
       {Case{"two entries", {BigInteger(100), BigInteger(120)}, BigInteger(120), std::nullopt},
        Case{"cheaper second pull",
             {BigInteger(100), BigInteger(300), BigInteger(200)},
             BigInteger(200),
             BigInteger(300)}}) {
    SCOPED_TRACE(c.name);
    DefaultShopPackageCost cost = GachaCost();
    // Replaces the table pointer in the copied cost, leaving the shared price table untouched.
    cost.levelTable = std::make_shared<LevelTable>(LevelTable::FromValues(c.prices));
    const auto quote = SuperManagers().QuoteGachaPull(manager, *Gacha(), cost);
    EXPECT_EQ(quote.price, c.shown);
    EXPECT_EQ(quote.undiscountedPrice, c.struck);
  }
}

// An id nobody has and one that belongs to an ordinary manager get the same reason, so a caller
// can't tell them apart by it.
TEST_F(SuperManagerOperationsTest, KeepingAnUnknownOrOrdinaryManagerIsRefusedAndGrantsNothing) {
  for (const char* id : {"nobody", "manager_mine_0"}) {
    SCOPED_TRACE(id);
    const auto keep = SuperManagers().AcceptGachaManager(id, "SuperManagerGacha", GachaCost());
    ASSERT_FALSE(keep.IsAllowed());
    EXPECT_EQ(keep.refusal->reason, RefusalReason::UnknownTarget);
  }
  EXPECT_EQ(Get<InventoryManager>()->SuperManagerInventory()->Count(), 0u);
}

// Compares the roster before and after two records are added: one for a listed super manager, one
// for an id the design data doesn't have.
TEST_F(SuperManagerOperationsTest, TheRosterListsOnlySuperManagersAndCountsEveryOwnedRecord) {
  const auto before = SuperManagers().Roster();
  EXPECT_TRUE(before.hired.empty());
  EXPECT_EQ(before.ownedCount, 0);
  for (const auto& id : before.others)
    EXPECT_GE(Get<DataManager>()->ManagerData()->Item(id)->rarity, 1) << id;
  // With nothing owned, all listed super managers are among the others, so the two counts agree.
  EXPECT_EQ(before.total, static_cast<int32_t>(before.others.size()));
  EXPECT_EQ(std::count(before.others.begin(), before.others.end(), "manager_mine_0"), 0);

  // Fragments alone make a manager owned, which moves it from the others to the hired list.
  Get<ManagerCollection>()->AddSuperManageFragments("super_manager_mine", 10);
  auto record = std::make_shared<Mintwell::ManagerInventoryItem>();
  record->Id = record->ManagerId = "retired_super_manager";
  // Added straight to the inventory, since the design data has no entry for this id.
  Get<InventoryManager>()->SuperManagerInventory()->Add("retired_super_manager", record);
  const auto after = SuperManagers().Roster();
  EXPECT_EQ(after.hired, std::vector<std::string>{"super_manager_mine"});
  EXPECT_EQ(after.ownedCount, 2) << "a record the design data no longer lists still counts";
  // The total comes from the design data, so the extra record raises the owned count to 2 but not
  // this.
  EXPECT_EQ(after.total, before.total);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing

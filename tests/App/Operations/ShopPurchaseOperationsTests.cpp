// Buying a shop package, headless on the shipped catalogue: one purchase with each kind of price,
// the refusals (short of the price, sold out for today, a price nothing pays) and the prices that
// climb with purchases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Operations/ShopPurchaseOperations.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "PlayerModel.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::PackagePurchaseOutcome;
using Operations::PriceKind;
using Operations::RefusalReason;

// Works on the services that the base fixture builds, so a purchase changes the same wallet,
// inventory and package records the assertions read.
class ShopPurchaseOperationsTest : public PlayerModelTest {
 protected:
  Operations::ShopPurchaseOperations& Purchases() { return *Get<Operations::ShopPurchaseOperations>(); }
  DefaultShopPackageManager& Packages() { return *Get<DefaultShopPackageManager>(); }
  // Casts away const so a case can edit the definition the shop itself reads, not a copy of it.
  DefaultShopPackageAsset& Definition(const std::string& id) {
    return const_cast<DefaultShopPackageAsset&>(*Packages().GetPackageData(id)->Asset());
  }
  // Gives back nothing when the purchase is still waiting after the call, so a test fails on its
  // assertion instead of reading the result of an unfinished task. A video price does wait, which
  // is why that step calls PurchaseAsync directly.
  std::optional<PackagePurchaseOutcome> Buy(const std::string& id, int costIndex) {
    auto task = Purchases().PurchaseAsync(id, costIndex);
    if (!task.IsCompleted()) return std::nullopt;
    return task.Result();
  }
};

// One player pays all three prices in turn, and the balances carry over: the cash pack supplies
// the super cash that the boost then spends, so the purchases can't be reordered without new
// numbers.
TEST_F(ShopPurchaseOperationsTest, EachKindOfPricePaysForItsPackage) {
  std::vector<Operations::PackagePurchased> bought;
  std::vector<Operations::OperationRefused> refused;
  auto s1 = OpEvents().OnPackagePurchased().Subscribe([&](const auto& e) { bought.push_back(e); });
  auto s2 = OpEvents().OnRefused().Subscribe([&](const auto& e) { refused.push_back(e); });

  // The stage currency: a super-cash pack priced in cash.
  SetWallet("cash_map1", BigInteger(1'000'005));
  // Starting from zero makes the later balance exactly what the pack granted.
  SetWallet("super", BigInteger(0));
  const auto cashQuote = Purchases().QuotePurchase("SuperCashCommon2", 0);
  EXPECT_TRUE(cashQuote.IsAllowed());
  EXPECT_EQ(cashQuote.kind, PriceKind::Currency);
  EXPECT_EQ(cashQuote.currency, "cash_map1");
  EXPECT_EQ(cashQuote.price, BigInteger(1'000'000));
  auto cash = Buy("SuperCashCommon2", 0);
  ASSERT_TRUE(cash && cash->Bought());
  // 1,000,005 less the price of 1,000,000 leaves 5; the quote before the purchase took nothing.
  EXPECT_EQ(Wallet("cash_map1"), BigInteger(5));
  EXPECT_EQ(Wallet("super"), BigInteger(100));

  // Super cash: a boos
  auto boost = Buy("BoostX2", 0);
  ASSERT_TRUE(boost && boost->Bought());
  // 100 from the pack less the boost's price of 30.
  EXPECT_EQ(Wallet("super"), BigInteger(70));
  EXPECT_EQ(Get<InventoryManager>()->BoostInventory()->Item("boost_x2_1h"), 1);

  // A video: nothing is granted before it has been watched.
  client_->Start();
  client_->auth->Succeed();
  const auto videoQuote = Purchases().QuotePurchase("SuperCashCommon1", 0);
  EXPECT_TRUE(videoQuote.IsAllowed());
  EXPECT_EQ(videoQuote.kind, PriceKind::Video);
  auto video = Purchases().PurchaseAsync("SuperCashCommon1", 0);
  // The task stays open until the ad is delivered, and the balance of 70 shows that no reward was
  // paid in advance.
  EXPECT_FALSE(video.IsCompleted());
  EXPECT_EQ(Wallet("super"), BigInteger(70));
  // Delivering the ad finishes the waiting purchase within this call, so no frames or waits are
  // needed before the result is read.
  client_->mediation->Deliver();
  ASSERT_TRUE(video.IsCompleted());
  EXPECT_TRUE(video.Result().Bought());
  // 70 plus the 20 this pack grants.
  EXPECT_EQ(Wallet("super"), BigInteger(90));

  // Must hold before the entries are indexed. Events arrive in purchase order: cash, super cash,
  // video.
  ASSERT_EQ(bought.size(), 3u);
  EXPECT_EQ(bought[0].packageId, "SuperCashCommon2");
  EXPECT_EQ(bought[0].price, BigInteger(1'000'000));
  EXPECT_EQ(bought[1].currency, "super");
  // For a video the event's currency field carries the ad placement, not a wallet currency.
  EXPECT_EQ(bought[2].currency, "DefaultRewardedVideo");
  EXPECT_TRUE(refused.empty());
}

// Asks for a quote and then tries the same purchase, since both have to refuse: the quote gives
// the reason, the purchase must leave the balance alone.
TEST_F(ShopPurchaseOperationsTest, ARefusedPurchaseSaysWhyAndChangesNothing) {
  struct Case {
    const char* name;
    std::string package;
    int costIndex;
    std::function<void()> arrange;
    RefusalReason reason;
    // A toast for the player, or nothing.
    bool shown;
  };
  const std::vector<Case> cases = {
      {"super cash short of the price", "BoostX2", 0, [this] { SetWallet("super", BigInteger(10)); },
       RefusalReason::NotEnoughCurrency, true},
      {"today's one purchase made", "ChestsBundle", 0,
       [this] {
         auto record = Packages().GetPackageData("ChestsBundle");
         // Today's count is kept under the id of the price, so it has to be written under that
         // same key for the limit to see it.
         record->DailyBoughtCount()[record->Asset()->Costs().front().BoughtCountId()] = 1;
       },
       RefusalReason::SoldOut, false},
      {"a price of a kind nothing pays", "BoostX2", 0,
       [this] { Definition("BoostX2").costs.front().type = "Coupon"; }, RefusalReason::Unpriced, false},
      {"a price button the package does not have", "BoostX2", 3, nullptr, RefusalReason::NotOffered, false},
      {"a hidden package", "BoostX2", 0, [this] { Packages().GetPackageData("BoostX2")->SetVisible(false); },
       RefusalReason::NotOffered, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows run inside one test, so the fixture is rebuilt by hand; otherwise a hidden package
    // or a rewritten price type would carry over into the next row.
    TearDown();
    SetUp();
    // Far above the boost's price of 30, so money is not the reason unless a row's own set-up,
    // which runs after this, lowers the balance to 10.
    SetWallet("super", BigInteger(1000));
    if (c.arrange) c.arrange();
    const BigInteger super = Wallet("super");
    std::vector<Operations::OperationRefused> refused;
    auto subscription = OpEvents().OnRefused().Subscribe([&](const auto& e) { refused.push_back(e); });
    const auto quote = Purchases().QuotePurchase(c.package, c.costIndex);
    ASSERT_TRUE(quote.refusal);
    EXPECT_EQ(quote.refusal->reason, c.reason);
    EXPECT_EQ(quote.refusal->IsShown(), c.shown);
    auto outcome = Buy(c.package, c.costIndex);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->Bought());
    EXPECT_EQ(Wallet("super"), super);
    // The subscription covers both the quote and the purchase, so a count of one means the two
    // together report a single refusal.
    EXPECT_EQ(refused.size(), 1u);
  }
}

// The price and the shortfall are filled in even though the quote is refused: 30 - 12 = 18. The
// message key is the general one, and its argument names the currency that is short.
TEST_F(ShopPurchaseOperationsTest, AShortWalletKnowsWhatItLacks) {
  SetWallet("super", BigInteger(12));
  const auto quote = Purchases().QuotePurchase("BoostX2", 0);
  ASSERT_TRUE(quote.refusal);
  EXPECT_EQ(quote.price, BigInteger(30));
  EXPECT_EQ(quote.missing, BigInteger(18));
  EXPECT_EQ(quote.refusal->message.key, "not_enough_cash");
  ASSERT_EQ(quote.refusal->message.arguments.size(), 1u);
  EXPECT_EQ(quote.refusal->message.arguments.front().key, "currency_super");
}

// Entry n + 1 of the table after n purchases, today's or all of them; the last entry past its end.
TEST_F(ShopPurchaseOperationsTest, ALevelTablePriceFollowsTheCountAskedFor) {
  // The two counts differ in most rows, so a quote that read the wrong one would give the wrong
  // price.
  struct Case {
    const char* package;
    int today;
    int lifetime;
    int64_t byToday;
    int64_t byLifetime;
  };
  // Entries are numbered from 0. With 20 + 5 per entry, no purchases give entry 1, 25; three give
  // entry 4, 40; ten give entry 11, 75.
  const Case cases[] = {
      // 20, 25, 30, ...: entry 4 and entry 11.
      {"InstantCash4h", 3, 10, 40, 75},
      // Six entries: past five purchases the last one, 120, both ways.
      {"BoostX3", 5, 10, 120, 120},
      {"BoostX3", 3, 10, 100, 120},
      {"InstantCash4h", 0, 0, 25, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.package) + " after " + std::to_string(c.today) + " today, " +
                 std::to_string(c.lifetime) + " in all");
    auto record = Packages().GetPackageData(c.package);
    const std::string key = record->Asset()->Costs().front().BoughtCountId();
    // Rows share one player and some reuse a package, so both counts are overwritten before the
    // quotes are read.
    record->DailyBoughtCount()[key] = c.today;
    record->BoughtCount()[key] = c.lifetime;
    // The last argument picks the count: true for today's purchases, false for those of the whole
    // lifetime.
    EXPECT_EQ(Purchases().QuotePurchase(c.package, 0, true).price, BigInteger(c.byToday));
    EXPECT_EQ(Purchases().QuotePurchase(c.package, 0, false).price, BigInteger(c.byLifetime));
  }
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing

// Using inventory items and collecting idle cash through the operations, headless on the shipped
// design data with the first stage's simulation made as the driver makes it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/Operations/RewardOperations.h"
#include "PlayerModel.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Runtime/Simulation.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::ItemKind;
using Operations::RefusalReason;

class RewardOperationsTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    auto simulations = Get<SimulationController>();
    // The simulation is created, given its root node and only then made active. Its id has to
    // match the stage of a new player, because Factory() supplies the node of the stage the base
    // fixture selected.
    simulations->CreateSimulation("stage1", true);
    simulations->GetSimulation("stage1")->RegisterRootNode(Factory().RootNode());
    simulations->SetActive("stage1");
    // Taken from the active stage's design, so the tests do not depend on the name of the first
    // stage's currency.
    currency_ = Factory().Stage()->Currency();
    subscriptions_.Add(OpEvents().OnItemUsed().Subscribe([this](const auto& e) { used_.push_back(e); }));
  }
  void TearDown() override {
    subscriptions_.Dispose();
    PlayerModelTest::TearDown();
  }
  Operations::RewardOperations& Rewards() { return *Ops().rewards; }
  // The count starts at zero, so an item the inventory does not list reads as none owned.
  int32_t Owned(IntInventory& inventory, const std::string& id) {
    int32_t count = 0;
    inventory.TryGetValue(id, count);
    return count;
  }

  std::string currency_;
  Velmora::Platform::CompositeDisposable subscriptions_;
  std::vector<Operations::ItemUsed> used_;
};

TEST_F(RewardOperationsTest, BoostsAreUsedAsManyAsAskedAndOwnedAndInstantCashOneAtATime) {
  auto& boosts = *Get<InventoryManager>()->BoostInventory();
  auto& cash = *Get<InventoryManager>()->InstantCashItemInventory();
  boosts.SetItem("boost_x2_1h", 2);
  cash.SetItem("instant_cash_1h", 3);
  struct Case {
    const char* name;
    const char* itemId;
    int32_t asked;
    std::optional<RefusalReason> reason;
    int32_t usedCount;
  };
  // The order matters, as the cases share one inventory: asking for 3 boosts with 2 owned uses
  // both, and that is why the next request for 1 finds none left.
  const Case cases[] = {
      {"none asked", "boost_x2_1h", 0, RefusalReason::InvalidAmount, 0},
      {"no such item", "no_item", 1, RefusalReason::UnknownTarget, 0},
      {"more than owned", "boost_x2_1h", 3, std::nullopt, 2},
      {"none left", "boost_x2_1h", 1, RefusalReason::InvalidAmount, 0},
      {"three instant cash", "instant_cash_1h", 3, std::nullopt, 1},
  };
  // Quoted before any item is used, to be compared with what is paid later. Asking for 3 here must
  // already give the cash of a single item.
  const auto cashQuote = Rewards().QuoteItemUse("instant_cash_1h", 3);
  const BigInteger before = Wallet(cashQuote.currency);
  for (const Case& c : cases) {
    const auto quote = Rewards().UseItem(c.itemId, c.asked);
    // Turns the refusal into an optional reason, so allowed and refused cases share one
    // comparison.
    EXPECT_EQ(quote.refusal ? std::optional(quote.refusal->reason) : std::nullopt, c.reason) << c.name;
    if (!quote.refusal) EXPECT_EQ(quote.quantity, c.usedCount) << c.name;
  }
  EXPECT_EQ(Owned(boosts, "boost_x2_1h"), 0);
  EXPECT_EQ(Owned(cash, "instant_cash_1h"), 2) << "one item's cash, whatever the quantity asked";
  // Five requests lead to two events, because the three refused ones announce nothing.
  ASSERT_EQ(used_.size(), 2u);
  EXPECT_EQ(used_[0].kind, ItemKind::Boost);
  EXPECT_EQ(used_[0].quantity, 2);
  EXPECT_EQ(used_[1].kind, ItemKind::InstantCash);
  EXPECT_EQ(used_[1].cash, cashQuote.cash);
  EXPECT_EQ(Wallet(cashQuote.currency), before + cashQuote.cash) << "what the quote said";
  // Using items can leave saves running that this test never awaited.
  SettleSaves();
}

TEST_F(RewardOperationsTest, IdleCashIsCollectedIntoTheStageCurrencyAndItsEntryEmptiedFirst) {
  const std::string idle = "stage1_idle";
  // A new player has no idle cash yet, and collecting then is a refusal.
  EXPECT_EQ(Rewards().CollectIdleCash(false).refusal->reason, RefusalReason::NothingToCollect);
  SetWallet(idle, BigInteger(1500));
  SetWallet(currency_, BigInteger(10));
  const auto plain = Rewards().QuoteIdleCashCollect(false);
  EXPECT_EQ(plain.amount, BigInteger(1500));
  EXPECT_EQ(plain.currency, currency_);
  // Compares with at least, not with a fixed factor, so the test holds for any multiplier in the
  // design data from 1 upwards.
  EXPECT_GE(Rewards().QuoteIdleCashCollect(true).amount, plain.amount) << "the video's multiplier";

  // Stays empty if the payment is never heard of, and the comparison below would then fail instead
  // of passing by accident.
  std::optional<BigInteger> waitingAtPayment;
  auto payment = Get<InventoryManager>()->Wallet()->ObserveReplace().Subscribe([&](const auto& e) {
    // Emptying the idle entry may be reported here too, so only the change of the stage currency
    // is looked at. At that moment the idle entry is read back from the wallet.
    if (e.Key == currency_) waitingAtPayment = Wallet(idle);
  });
  std::vector<BigInteger> collected;
  auto events =
      OpEvents().OnIdleCashCollected().Subscribe([&](const auto& e) { collected.push_back(e.amount); });
  ASSERT_TRUE(Rewards().CollectIdleCash(false).IsAllowed());
  // The 1500 waiting is added to the 10 already held.
  EXPECT_EQ(Wallet(currency_), BigInteger(1510));
  EXPECT_EQ(Wallet(idle), BigInteger());
  EXPECT_EQ(waitingAtPayment, BigInteger()) << "nothing waits any more when the payment is heard of";
  EXPECT_EQ(collected, std::vector<BigInteger>{BigInteger(1500)});
}

TEST_F(RewardOperationsTest, ACurrencyRewardIsPaidOnceAndNeedsACurrencyAndAnAmount) {
  std::vector<std::string> paid;
  auto events = OpEvents().OnCurrencyRewardCollected().Subscribe(
      [&](const auto& e) { paid.push_back(e.currency + " " + e.amount.ToString()); });
  // A starting amount of 3 makes it visible if a refused reward changed the wallet in either
  // direction.
  SetWallet("super", BigInteger(3));
  // A missing currency is refused as an unknown target, while zero and negative amounts count as
  // nothing to collect.
  EXPECT_EQ(Rewards().CollectCurrencyReward("", BigInteger(5)).refusal->reason, RefusalReason::UnknownTarget);
  EXPECT_EQ(Rewards().CollectCurrencyReward("super", BigInteger(0)).refusal->reason,
            RefusalReason::NothingToCollect);
  EXPECT_EQ(Rewards().CollectCurrencyReward("super", BigInteger(-2)).refusal->reason,
            RefusalReason::NothingToCollect);
  EXPECT_EQ(Wallet("super"), BigInteger(3));
  EXPECT_TRUE(paid.empty());

  ASSERT_TRUE(Rewards().CollectCurrencyReward("super", BigInteger(5)).IsAllowed());
  // A currency the wallet has no entry for yet gets one.
  ASSERT_FALSE(Get<InventoryManager>()->Wallet()->ContainsKey("cash_event1"));
  // The paid amount becomes the whole balance of the new entry, so 7 is expected with no earlier
  // value to add.
  ASSERT_TRUE(Rewards().CollectCurrencyReward("cash_event1", BigInteger(7)).IsAllowed());
  EXPECT_EQ(Wallet("super"), BigInteger(8));
  EXPECT_EQ(Wallet("cash_event1"), BigInteger(7));
  // The texts hold currency and amount in order of payment. A reward announced twice, or a refused
  // one announced at all, would change the list.
  EXPECT_EQ(paid, (std::vector<std::string>{"super 5", "cash_event1 7"}));
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing

// Removing a floor's barrier through the operations, headless on the shipped design data: the
// fourth floor's barrier costs 102900 and counts down 3 minutes; a video takes 30 minutes off.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/Operations/BarrierOperations.h"
#include "PlayerModel.h"
#include "Simulation/Attributes/AttributeData.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Nodes/BaseNode.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::BarrierSpeedUpKind;
using Operations::RefusalReason;

constexpr const char* kBarrier = "WorkerComposite_04";

// Starts each test from the player model with the operations' events recorded. The helpers default
// to kBarrier, and Start brings a test to the state in which a paid countdown has just begun.
class BarrierOperationsTest : public PlayerModelTest {
 protected:
  // The base must be set up first, because the stage and the events used here come from it.
  void SetUp() override {
    PlayerModelTest::SetUp();
    currency_ = Factory().Stage()->Currency();
    subscriptions_.Add(OpEvents().OnRefused().Subscribe([this](const auto& e) { refused_.push_back(e); }));
    subscriptions_.Add(
        OpEvents().OnBarrierRemoved().Subscribe([this](const auto& e) { removed_.push_back(e.nodeId); }));
  }
  // Subscriptions are dropped before the base tears the model down: their callbacks hold this
  // fixture and must not be called during that.
  void TearDown() override {
    subscriptions_.Dispose();
    PlayerModelTest::TearDown();
  }
  Operations::BarrierOperations& Barriers() { return *Ops().barriers; }
  // In milliseconds. The tests rely on three states: -1 when no removal was started, a positive
  // number while it counts down, and 0 when it has finished but the barrier still stands.
  int64_t Remaining(const std::string& id = kBarrier) {
    return Get<NodeBarrierController>()->GetBarrierRemovalDuration("stage1", id);
  }
  const Mintwell::Barrier& Design(const std::string& id = kBarrier) {
    return Factory().Stage()->Item(id)->Barrier();
  }
  // When the reminder of a finished removal fires; none when none is set.
  std::optional<DateTime> Reminder() {
    // Looks among the pending reminders for the one with the barrier key, so other reminders don't
    // disturb the checks.
    for (const auto& pending : reminders_->Pending())
      if (pending.Key() == NotificationController::BARRIER_UNLOCK_NOTIFICATION) return pending.fireTime;
    return std::nullopt;
  }
  // Gives the wallet exactly the price, so it is empty afterwards. A failed ASSERT_TRUE leaves
  // just this helper, not the calling test.
  void Start(const std::string& id = kBarrier) {
    SetWallet(currency_, Design(id).Cost());
    ASSERT_TRUE(Barriers().StartBarrierRemoval(id).IsAllowed());
  }

  std::string currency_;
  Velmora::Platform::CompositeDisposable subscriptions_;
  std::vector<Operations::OperationRefused> refused_;
  std::vector<std::string> removed_;
};

TEST_F(BarrierOperationsTest, AStartIsPaidOnceCountsDownAndSetsTheReminder) {
  // Enough for two starts, 205800 at the shipped price. The second start below can thus be refused
  // only for being underway, not for lack of money.
  SetWallet(currency_, Design().Cost() + Design().Cost());
  std::optional<int64_t> countdownAtCharge;
  // Records the remaining time at the moment the charge is announced. Anyone who redraws on that
  // event must already find the countdown running; charging first would leave -1 here.
  auto charge = Get<InventoryManager>()->Wallet()->ObserveReplace().Subscribe([&](const auto& e) {
    if (e.Key == currency_) countdownAtCharge = Remaining();
  });
  const auto quote = Barriers().QuoteBarrierRemovalStart(kBarrier);
  EXPECT_TRUE(quote.IsAllowed());
  EXPECT_EQ(quote.cost, Design().Cost());
  EXPECT_EQ(quote.duration, Design().Duration());
  // Asking for a quote must have no effect, since it can be asked for before the player has
  // decided.
  EXPECT_EQ(Remaining(), -1) << "the quote starts nothing";

  ASSERT_TRUE(Barriers().StartBarrierRemoval(kBarrier).IsAllowed());
  // One of the two prices is left, 102900, so the start was charged once.
  EXPECT_EQ(Wallet(currency_), Design().Cost());
  EXPECT_EQ(Remaining(), Design().Duration());
  EXPECT_EQ(countdownAtCharge, Design().Duration()) << "the countdown runs when the charge is heard of";
  // 180000 milliseconds are the three minutes of the design, counted from the game's own time and
  // not the system clock.
  EXPECT_EQ(Reminder(), Get<GameTimeManager>()->Now() + TimeSpan::FromMilliseconds(180000.0));
  const auto* event = LastEvent("barrier_unlock_started");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(Parameter(*event, "nodeId"), kBarrier);
  EXPECT_EQ(Parameter(*event, "stageId"), "stage1");

  // A second start, and the removal before the countdown ends, are refused and cost nothing.
  const auto again = Barriers().StartBarrierRemoval(kBarrier);
  ASSERT_TRUE(again.refusal);
  EXPECT_EQ(again.refusal->reason, RefusalReason::AlreadyUnderway);
  EXPECT_TRUE(again.refusal->IsLogged());
  // The balance is unchanged since the first start, which shows that the refusal came before any
  // charge.
  EXPECT_EQ(Wallet(currency_), Design().Cost());
  const auto early = Barriers().RemoveBarrier(kBarrier);
  ASSERT_TRUE(early.refusal);
  EXPECT_EQ(early.refusal->reason, RefusalReason::NotFinished);
  EXPECT_TRUE(removed_.empty());
}

TEST_F(BarrierOperationsTest, TheNodesBarrierAttributesScaleCostAndDuration) {
  // The cast to a reference throws if the node's attributes are of another type, so the test can't
  // go on with a null pointer.
  auto& attributes = dynamic_cast<AttributeSet&>(*Factory()[kBarrier]->Attributes());
  // As a multiplier this number acts as one half, which the quote below confirms: 180000
  // milliseconds become 90000 and the cost of 102900 becomes 51450.
  const BigInteger half(5'000'000'000LL);
  attributes.SetItem(AttributeKeys::BARRIER_REMOVAL_DURATION_MULTIPLIER,
                     std::make_shared<AttributeData>(half, half));
  attributes.SetItem(AttributeKeys::BARRIER_REMOVAL_COST_MULTIPLIER,
                     std::make_shared<AttributeData>(half, half));
  const auto quote = Barriers().QuoteBarrierRemovalStart(kBarrier);
  EXPECT_EQ(quote.duration, Design().Duration() / 2);
  EXPECT_EQ(quote.cost, Design().Cost() / BigInteger(2));
  // The wallet holds just the reduced price. Charging the full cost would be refused here, so
  // quote and start must agree on the scaling.
  SetWallet(currency_, quote.cost);
  ASSERT_TRUE(Barriers().StartBarrierRemoval(kBarrier).IsAllowed());
  EXPECT_EQ(Wallet(currency_), BigInteger());
  EXPECT_EQ(Reminder(), Get<GameTimeManager>()->Now() + TimeSpan::FromMilliseconds(90000.0));
}

TEST_F(BarrierOperationsTest, SuperCashFinishesTheCountdownAtOnceAndTheRemovalCompletesIt) {
  Start();
  const auto quote = Barriers().QuoteBarrierSpeedUp(kBarrier, BarrierSpeedUpKind::SuperCash);
  // Asked for after Start, when there is a countdown to price. It is compared with the quote
  // instead of a fixed number, so the test holds when the price formula is tuned.
  const BigInteger price(Get<NodeBarrierController>()->GetSuperCashBoostCost("stage1", kBarrier, Design()));
  ASSERT_GT(price, BigInteger());
  EXPECT_EQ(quote.cost, price);
  EXPECT_EQ(quote.currency, "super");

  // Short of super cash: refused, and told so.
  SetWallet("super", price - BigInteger(1));
  const auto shortOfCash = Barriers().SpeedUpBarrier(kBarrier, BarrierSpeedUpKind::SuperCash);
  ASSERT_TRUE(shortOfCash.refusal);
  EXPECT_EQ(shortOfCash.refusal->reason, RefusalReason::NotEnoughCurrency);
  EXPECT_EQ(shortOfCash.refusal->message.key, "not_enough_cash");
  EXPECT_EQ(shortOfCash.refusal->message.arguments[0].key, "currency_super");
  // The refusal leaves the countdown at its full length, and the next check finds no speed-up
  // event.
  EXPECT_EQ(Remaining(), Design().Duration());
  EXPECT_EQ(LastEvent("barrier_speedup"), nullptr);

  SetWallet("super", price);
  ASSERT_TRUE(Barriers().SpeedUpBarrier(kBarrier, BarrierSpeedUpKind::SuperCash).IsAllowed());
  EXPECT_EQ(Wallet("super"), BigInteger());
  // 0 and not -1: the countdown is over, but the barrier stands until RemoveBarrier completes it
  // below.
  EXPECT_EQ(Remaining(), 0);
  EXPECT_EQ(Reminder(), std::nullopt) << "a finished countdown reminds of nothing";
  EXPECT_EQ(Parameter(*LastEvent("barrier_speedup"), "barrier_id"), kBarrier);

  ASSERT_TRUE(Barriers().RemoveBarrier(kBarrier).IsAllowed());
  EXPECT_TRUE(Get<NodeBarrierController>()->isBarrierUnlocked("stage1", kBarrier));
  // Exactly one removal was announced, and it came from RemoveBarrier; the speed-up alone
  // announces none.
  EXPECT_EQ(removed_, std::vector<std::string>{kBarrier});
  EXPECT_EQ(Parameter(*LastEvent("barrier_unlocked"), "barrier_id"), kBarrier);
}

TEST_F(BarrierOperationsTest, AVideoCutsTheCountdownAndNeverBelowZero) {
  // Nothing was started yet, so there is no time to take off. This has to run before Start.
  EXPECT_EQ(Barriers().SpeedUpBarrier(kBarrier, BarrierSpeedUpKind::Video).refusal->reason,
            RefusalReason::NothingToSpeedUp)
      << "no countdown runs";
  Start();
  const int64_t cut = Barriers().QuoteBarrierSpeedUp(kBarrier, BarrierSpeedUpKind::Video).cut;
  // 30 minutes are 30 * 60 * 1000 milliseconds. The expected values below are built on this, so
  // the test stops if the cut differs.
  ASSERT_EQ(cut, 1800000);
  struct Case {
    const char* name;
    int64_t remaining;
    int64_t left;
  };
  // In the first case 2000000 less 1800000 leaves 200000. In the second, 150000 less 1800000 would
  // be negative and must end at 0.
  for (const Case& c : {Case{"more left than the cut", cut + 200000, 200000}, Case{"less left", 150000, 0}}) {
    // Sets the remaining time directly. The design's 180000 is shorter than the cut, so a video on
    // the plain countdown would always finish it and the first case could not occur.
    Get<NodeBarrierController>()->UpdateBarrierRemovalDuration("stage1", kBarrier, c.remaining);
    const auto quote = Barriers().SpeedUpBarrier(kBarrier, BarrierSpeedUpKind::Video);
    ASSERT_TRUE(quote.IsAllowed()) << c.name;
    EXPECT_EQ(quote.cost, BigInteger()) << c.name;
    EXPECT_EQ(Remaining(), c.left) << c.name;
    const auto reminder = Reminder();
    // Time left means that the reminder moves to the new end, 200000 milliseconds from now. A
    // finished countdown must have none, or the player would be told later of something already
    // done.
    EXPECT_EQ(reminder.has_value(), c.left > 0) << c.name;
    if (reminder) EXPECT_EQ(*reminder, Get<GameTimeManager>()->Now() + TimeSpan::FromMilliseconds(200000.0));
  }
  EXPECT_EQ(LastEvent("barrier_speedup"), nullptr) << "only a super-cash speed-up reports one";
  SettleSaves();
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing

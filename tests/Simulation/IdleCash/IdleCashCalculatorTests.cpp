/*
 * Checks how cash builds up in stages the player is not watching and how it is collected. While
 * the game runs, frames are gathered into one-second windows that advance the inactive stages;
 * after an absence, the catch-up replays the time in chunks that end where a boost or manager
 * skill runs out, so each chunk has a steady rate. Both paths add to an idle entry per stage in
 * the wallet, and collecting moves that entry into the stage's currency. The shared rig supplies
 * stage1 at 10 a second, stage2 at 20, and fakes that record how far they were advanced.
 */
#include <gtest/gtest.h>

#include "IdleCashRig.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Platform/Reactive/Subject.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Data/DataAsset.h"
#include "Simulation/Design/IDesignData.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Mintwell {
namespace {

using Testing::FlatRateSimulation;
using Testing::Managed;

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;
using Velmora::Platform::TimeSpan;
constexpr int64_t S = NumberUtil::SCALE;
// Durations in these tests are in milliseconds.
constexpr int64_t kHour = 3'600'000;

// A manager with a running skill of the test's choice and no loan.
class FakeManager final : public IManager, public IOfflineManager {
 public:
  const std::string& ID() const override { return id_; }
  std::shared_ptr<INode> Node() const override { return nullptr; }
  void SetNode(const std::shared_ptr<INode>&) override {}
  // The largest 64-bit value stands for no running skill, so taking the minimum over managers
  // needs no special case.
  int64_t MinActiveEffectRemainingDuration() const override { return skillLeft; }
  TimeSpan LoanDuration() const override { return TimeSpan::Zero(); }
  UtcTime AcquiredDate() const override { return {}; }
  void Step(int64_t ms, UtcTime) override {
    // A skill that runs out goes to the no-skill value and not to 0. With 90'000 left, a step of
    // 90'000 ends it, and the next chunk can cover the whole remainder; a leftover 0 would ask for
    // an empty chunk.
    if (skillLeft != std::numeric_limits<int64_t>::max())
      skillLeft = skillLeft > ms ? skillLeft - ms : std::numeric_limits<int64_t>::max();
  }

  std::string id_ = "m";
  int64_t skillLeft = std::numeric_limits<int64_t>::max();
};

class IdleCashCalculatorTest : public Testing::IdleCashRig {};

TEST_F(IdleCashCalculatorTest, TickAdvancesAndPaysEveryStageButTheActiveOnceASecond) {
  simulations_->SetActive("stage1");
  // Fifty frames of 20 ms make up one second, but nothing is paid until the scheduler closes the
  // window.
  for (int i = 1; i <= 50; ++i) frames_.OnNext(FrameStats(i, 20 * i, 20));
  EXPECT_EQ(sims_[1]->elapsed, 0) << "nothing before the window ends";
  scheduler_.AdvanceBy(1.0);
  EXPECT_EQ(sims_[1]->elapsed, 1000);
  EXPECT_EQ(Idle("stage2"), BigInteger(20));
  EXPECT_EQ(sims_[0]->elapsed, 0);
  EXPECT_FALSE(inventory_->Wallet()->ContainsKey("stage1_idle"));
  scheduler_.AdvanceBy(1.0);  // an empty window advances by nothing and adds nothing
  EXPECT_EQ(Idle("stage2"), BigInteger(20));
}

// The order matters because each step truncates: tripling 3 first and then halving 9 would give 4.
// Over a minute nothing is lost: 600, then 300, then 900.
TEST_F(IdleCashCalculatorTest, IdleEstimatesApplyTheSettingThenTheGlobalMultiplier) {
  settings_.DEFAULT_IDLE_CASH_MULTIPLIER = 0.5f;
  global_->Attributes()->UpdateBaseValue(GlobalAttributesContainer::IDLE_CASH_MULTIPLIER_KEY,
                                         BigInteger(S * 3));
  // 10/s over 333 ms is 3; halved and truncated to 1; tripled to 3.
  EXPECT_EQ(calculator_.CalculateIdleCashRate("stage1", 333), BigInteger(3));
  EXPECT_EQ(calculator_.CalculateIdleCashRate("stage1", 60'000), BigInteger(900));
}

TEST_F(IdleCashCalculatorTest, ShortAbsenceCreditsAndCountsDownNothing) {
  // One millisecond under the minimum. Boosts, managers and simulations stand still too, not just
  // the cash.
  offline_.OnNext(FrameStats(1, 0, 5 * 60'000 - 1));
  EXPECT_FALSE(inventory_->Wallet()->ContainsKey("stage1_idle"));
  EXPECT_TRUE(boosts_->chunks.empty());
  EXPECT_EQ(adBoost_->ticked, 0);
  EXPECT_EQ(managers_->ticked, 0);
  EXPECT_EQ(sims_[0]->elapsed, 0);
}

// The minimum itself already counts: five minutes at 10 a second.
TEST_F(IdleCashCalculatorTest, AnAbsenceOfExactlyTheMinimumCredits) {
  offline_.OnNext(FrameStats(1, 0, 5 * 60'000));
  EXPECT_EQ(Idle("stage1"), BigInteger(10 * 300));
  EXPECT_EQ(boosts_->chunks, (std::vector<int64_t>{5 * 60'000}));
  EXPECT_EQ(managers_->ticked, 5 * 60'000);
}

TEST_F(IdleCashCalculatorTest, LongAbsenceCreditsTheMaximumAndAdvancesTheWholeAbsence) {
  simulations_->SetActive("stage1");  // the catch-up includes the active stage
  offline_.OnNext(FrameStats(1, 0, 8 * kHour));
  // The rig credits at most two hours, 7200 seconds. The limit applies to the cash alone:
  // simulations, boosts and managers move through all eight hours, and it does not split the
  // chunk.
  EXPECT_EQ(Idle("stage1"), BigInteger(10 * 7200));
  EXPECT_EQ(Idle("stage2"), BigInteger(20 * 7200));
  for (const auto& sim : sims_) EXPECT_EQ(sim->elapsed, 8 * kHour);
  EXPECT_EQ(boosts_->chunks, (std::vector<int64_t>{8 * kHour}));
  EXPECT_EQ(adBoost_->ticked, 8 * kHour);
  EXPECT_EQ(managers_->ticked, 8 * kHour);
}

TEST_F(IdleCashCalculatorTest, ABoostRunningOutSplitsTheCatchUp) {
  // Raised above the two hours used below, so that the limit does not hide the effect of the
  // boost.
  settings_.IDLE_CASH_MAX_OFFLINE_TIME = 8 * kHour;
  IncomeBoost(kHour / 2, 2 * S, sims_[0]->Sink());
  const auto credited =
      calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), 2 * kHour);
  EXPECT_EQ(boosts_->chunks, (std::vector<int64_t>{kHour / 2, 3 * kHour / 2}));
  // Stage1 earns double for 1800 seconds and the plain rate for 5400: 36'000 + 54'000 = 90'000.
  // The boost sits on its sink, so stage2 is unaffected.
  const BigInteger expected(10 * 1800 * 2 + 10 * 5400);
  EXPECT_EQ(credited.At("stage1_idle"), expected);
  EXPECT_EQ(credited.At("stage2_idle"), BigInteger(20 * 7200));
  EXPECT_EQ(Idle("stage1"), expected);
}

TEST_F(IdleCashCalculatorTest, TheCapFallsInsideAChunk) {
  IncomeBoost(kHour / 2, 2 * S, sims_[0]->Sink());
  settings_.IDLE_CASH_MAX_OFFLINE_TIME = kHour / 4;
  const auto credited =
      calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), kHour);
  // The limit of 900 seconds ends halfway through the boosted chunk, so just that part is paid, at
  // the doubled rate: 18'000.
  EXPECT_EQ(credited.At("stage1_idle"), BigInteger(10 * 900 * 2));
  EXPECT_EQ(sims_[0]->elapsed, kHour);
}

TEST_F(IdleCashCalculatorTest, ZeroOrNegativeDurationGivesZeroForEveryStage) {
  const auto credited =
      calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), 0);
  // Every stage still gets an entry, so callers can read the result by key without checking for an
  // empty absence.
  EXPECT_EQ(credited.Keys(), (std::vector<std::string>{"stage1_idle", "stage2_idle"}));
  EXPECT_EQ(credited.At("stage1_idle"), BigInteger(0));
  EXPECT_TRUE(boosts_->chunks.empty());
}

// The absence is replayed on the game clock: it ends at the game clock's now, and without that
// clock there is no calculator.
TEST_F(IdleCashCalculatorTest, TheCatchUpEndsAtTheGameClocksNow) {
  // Moved away from the rig's usual time, so the managers can receive this value only from the
  // game clock.
  gameNow_ = Testing::kNow + TimeSpan::FromDays(3);
  calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), kHour);
  EXPECT_EQ(managers_->lastNow, gameNow_);

  IdleCashCalculator::Clock noTime = GameClock();
  // A missing clock is refused in the constructor, before any absence could be replayed without a
  // time.
  noTime.now = nullptr;
  EXPECT_THROW(IdleCashCalculator(
                   boosts_, noTime, simulations_, inventory_, design_, [this] { return settings_; }, global_,
                   adBoost_, managers_),
               Velmora::Platform::ArgumentException);
}

TEST_F(IdleCashCalculatorTest, ARunningSkillEndsAChunk) {
  Managed(*sims_[0], *managers_, std::make_shared<FakeManager>())->skillLeft = 90'000;
  calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), kHour);
  // The skill ends the first chunk after 90 seconds. Nothing else is due, so the remaining
  // 3'510'000 ms form one chunk.
  EXPECT_EQ(boosts_->chunks, (std::vector<int64_t>{90'000, kHour - 90'000}));
}

// A video doubles the amount and the global boost scales it further: 1000 becomes 2000, halved to
// 1000 or tripled to 6000. GetIdleCash shows the sum without taking it, so the collection right
// after pays the same.
TEST_F(IdleCashCalculatorTest, CollectingPaysTheStageCurrencyAndClearsTheEntry) {
  struct Case {
    bool video;
    int64_t globalBoost;
    int64_t paid;
  } cases[] = {{false, S, 1000}, {true, S, 2000}, {true, S / 2, 1000}, {true, 3 * S, 6000}};
  for (const Case& c : cases) {
    global_->Attributes()->UpdateBaseValue(GlobalAttributesContainer::IDLE_CASH_AD_BOOST_MULTIPLIER_KEY,
                                           BigInteger(c.globalBoost));
    inventory_->Wallet()->SetItem("stage1_idle", BigInteger(1000));
    // Starting from 5 shows that collecting adds to the currency instead of replacing it.
    inventory_->Wallet()->SetItem("cash_stage1", BigInteger(5));
    EXPECT_EQ(calculator_.GetIdleCash(*sims_[0], c.video), BigInteger(c.paid));
    EXPECT_EQ(calculator_.CollectIdleCash(*sims_[0], c.video), BigInteger(c.paid));
    EXPECT_EQ(inventory_->Wallet()->Item("cash_stage1"), BigInteger(5 + c.paid));
    EXPECT_EQ(Idle("stage1"), BigInteger(0));
  }
}

TEST_F(IdleCashCalculatorTest, CollectingAStageWithNoEntryPaysZeroAndLeavesAZeroEntry) {
  EXPECT_EQ(calculator_.GetIdleCash(*sims_[1], true), BigInteger(0));
  EXPECT_EQ(calculator_.CollectIdleCash(*sims_[1], true), BigInteger(0));
  EXPECT_TRUE(inventory_->Wallet()->ContainsKey("stage2_idle"));
}

TEST_F(IdleCashCalculatorTest, CollectingAMapSkipsStagesWithoutSimulation) {
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(7));
  inventory_->Wallet()->SetItem("stage2_idle", BigInteger(11));
  // The total is 7 + 11, but each stage is paid in its own currency. An unknown map throws, unlike
  // a stage without a simulation, which is passed over.
  EXPECT_EQ(calculator_.CollectIdleCash("map1", false), BigInteger(18));
  EXPECT_EQ(inventory_->Wallet()->Item("cash_stage2"), BigInteger(11));
  EXPECT_THROW(calculator_.CollectIdleCash("no_map", false), Velmora::Platform::KeyNotFoundException);
}

TEST_F(IdleCashCalculatorTest, AStageWithoutDesignDataFailsBeforeItIsPaid) {
  auto stray = std::make_shared<FlatRateSimulation>("stray", 1);
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(7));
  inventory_->Wallet()->SetItem("stray_idle", BigInteger(3));
  // Stages are paid one after another and nothing is rolled back. The stray stage fails before its
  // entry is cleared, so its 3 stay in the wallet.
  EXPECT_THROW(calculator_.CollectIdleCash({sims_[0], stray}, false),
               Velmora::Platform::KeyNotFoundException);
  EXPECT_EQ(inventory_->Wallet()->Item("cash_stage1"), BigInteger(7)) << "the stage before it stays paid";
  EXPECT_EQ(Idle("stray"), BigInteger(3));
}

TEST_F(IdleCashCalculatorTest, IdleTimeIsTheWaitingCashAtThePresentRate) {
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(1500));
  // 1500 at 10 a second is 150 seconds.
  EXPECT_EQ(calculator_.GetIdleTime(*sims_[0]), 150'000);
  // A rate of zero would mean dividing by zero, so the time is reported as 0 even though cash is
  // waiting.
  auto idle = std::make_shared<FlatRateSimulation>("stage3", 0);
  inventory_->Wallet()->SetItem("stage3_idle", BigInteger(1500));
  EXPECT_EQ(calculator_.GetIdleTime(*idle), 0);
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger::Parse("1000000000000000000000000000000"));
  EXPECT_EQ(calculator_.GetIdleTime(*sims_[0]), std::numeric_limits<int64_t>::max())
      << "past 64 bits it saturates";
}

TEST_F(IdleCashCalculatorTest, ObservingAStageHearsReplacementsOnly) {
  std::vector<std::string> heard;
  auto subscription = calculator_.ObserveIdleCashChange(*sims_[0]).Subscribe(
      [&](const IdleCashCalculator::ReplaceEvent& e) { heard.push_back(e.NewValue.ToString()); });
  // This creates the entry, which is an addition and not heard. The 4 that is heard comes from
  // setting the same value again below, so a replacement is reported even when nothing changes;
  // the 0 comes from collecting.
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(4));
  inventory_->Wallet()->SetItem("stage2_idle", BigInteger(4));
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(4));
  calculator_.CollectIdleCash(*sims_[0], false);
  EXPECT_EQ(heard, (std::vector<std::string>{"4", "0"}));
}

}  // namespace
}  // namespace Velmora::Mintwell

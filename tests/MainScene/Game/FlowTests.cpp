/*
 * Plays the screen's flows from end to end: idle income, the ad boost, barrier removal, prestige,
 * new lines and the bag. Each test brings the model into a state, presses a button, raises a
 * widget's event or calls the controller, steps time, and then reads wallet, page, toasts or
 * reminders. Fixtures build on one another, and a derived SetUp runs its base first; some start
 * the screen there, others leave it to the test. Video answers are scripted before the video is
 * asked for. The last part runs the same fixtures on the view the scene builds, by replacing
 * BuildView alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ScriptedSuperCashPrompt.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/Settings.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Prestige/PrestigeController.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "FlowFixture.h"
#include "MainScene/Game/NotEnoughSuperCashPrompt.h"
#include "MainScene/OnScreen/ActionWidgets.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/Panels/InGameAdsBoostPanel.h"
#include "MainScene/Panels/InGameInventoryPanel.h"
#include "MainScene/Panels/InGamePurchaseUnblockPanel.h"
#include "MainScene/Panels/InGameReincarnatedPanel.h"
#include "Platform/Core/Log.h"
#include "Platform/Numbers/NumberFormat.h"
#include "Simulation/Data/LevelTable.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/NodeType.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Scenes::MainScene::Views::GameView;
using Scenes::MainScene::Views::InGamePurchaseUnblockPanel;
using Velmora::Platform::ScriptedAnswer;

// ---- Idle income -------------------------------------------------------------------------------

// The first line built, then two hours away: the stage earned idle cash while the game was closed.
class IdleIncomeTest : public FlowTest {
 protected:
  // Order matters: the lines need managers before the play and the time away, the offline time is
  // handled after the clock moves, and the amounts are read last. before_ is taken after the play,
  // so earnings from it do not count as paid idle cash.
  void SetUp() override {
    FlowTest::SetUp();
    HireLineManagers();
    Play(5);
    utc_->Advance(Away());
    Get<GameTimeManager>()->HandleOfflineTimeElapsed();
    active_ = Get<SimulationController>()->Active();
    plain_ = Get<IdleCashCalculator>()->GetIdleCash(*active_, false);
    boosted_ = Get<IdleCashCalculator>()->GetIdleCash(*active_, true);
    // A plain amount of zero would open no offer, and equal amounts would hide which of the two
    // was paid.
    ASSERT_GT(plain_, BigInteger(0));
    ASSERT_GT(boosted_, plain_);
    before_ = Wallet(StageCurrency());
  }
  // A manager on the first floor, the elevator and the carts, with the workers of each at work:
  // the lines run while the game is closed.
  void HireLineManagers() {
    auto data = Get<DataManager>();
    auto managers = Get<ManagerCollection>();
    const std::string stage = Factory().Stage()->StageName();
    const std::pair<const char*, std::pair<const char*, NodeType>> lines[] = {
        {"WorkerComposite_01", {"MINE_MANAGER_POOL_ID", NodeType::Mine}},
        {"Elevator", {"ELEVATOR_MANAGER_POOL_ID", NodeType::Elevator}},
        {"WarehouseComposite", {"WAREHOUSE_MANAGER_POOL_ID", NodeType::Warehouse}}};
    for (const auto& [machine, pool] : lines) {
      const auto manager = managers->Hire(stage, pool.second, data->Default(pool.first));
      ASSERT_TRUE(manager) << machine;
      managers->Assign(manager->ID(), stage, Factory()[machine]);
      // Unlocks as many workers as the machine's worker count and locks the rest: with a count of
      // 1 and three workers, index 0 is unlocked while 1 and 2 are locked. A machine that is no
      // CompositeNode is skipped, and so are children that are not workers.
      if (const auto* line = dynamic_cast<const CompositeNode*>(Factory()[machine].get()))
        for (size_t i = 0; i < line->Children().size(); ++i)
          if (auto worker = std::dynamic_pointer_cast<WorkerNode>(line->Children()[i]))
            worker->SetLocked(BigInteger(static_cast<long long>(i)) >= line->WorkerCount());
    }
  }

  // Virtual and called from SetUp, so a derived fixture sets the time away before the amounts are
  // read.
  virtual TimeSpan Away() const { return TimeSpan::FromHours(2); }

  SimulationPtr active_;
  BigInteger plain_, boosted_, before_;
};

TEST_F(IdleIncomeTest, ComingBackAfterTwoHoursOffersThePlainAndTheDoubledIncome) {
  StartScreen();
  EXPECT_EQ(Page(), GameView::IDLE_INCOME_PANEL);
  EXPECT_EQ(idle_->StageCurrencyId(), StageCurrency());
  EXPECT_EQ(idle_->OriginIdleIncomeValue(), plain_);
  EXPECT_EQ(idle_->MultipliedIdleIncomeValue(), boosted_);
  EXPECT_GT(idle_->IdleTime(), 0);
  EXPECT_EQ(Wallet(StageCurrency()), before_) << "nothing is paid before the player chooses";
}

TEST_F(IdleIncomeTest, TheOfferOpenedByHandShowsWhatWaitsNow) {
  StartScreen();
  controller_->GoTo(GameView::IN_GAME_PAGE, true);
  // Blanks the panel first, so the values checked below must come from this opening and not from
  // the one StartScreen made.
  idle_->SetData("", 0, BigInteger(0), BigInteger(0));
  controller_->GoTo(GameView::IDLE_INCOME_PANEL, true);
  EXPECT_EQ(idle_->StageCurrencyId(), StageCurrency());
  EXPECT_EQ(idle_->OriginIdleIncomeValue(), plain_);
  EXPECT_EQ(idle_->MultipliedIdleIncomeValue(), boosted_);
}

// Time away beyond the longest that earns shows that longest time, marked, and earns no more.
struct AwayCase {
  const char* name;
  int64_t beyondMaximum;  // ms
  bool marked;
};

// The base's SetUp reaches this class's Away, so each case plays the same story with its own time
// away.
class IdleAwayTest : public IdleIncomeTest, public ::testing::WithParamInterface<AwayCase> {
 protected:
  // Two hours in ms, written out as a constant. The test body first confirms that it equals the
  // setting, so a changed setting fails there and not in the sums that follow.
  static int64_t Maximum() { return 7'200'000; }
  TimeSpan Away() const override {
    // The offset is added to the maximum: -3,600,000 leaves one hour away, 18,000,000 makes seven
    // hours.
    return TimeSpan::FromMilliseconds(static_cast<double>(Maximum() + GetParam().beyondMaximum));
  }
};

TEST_P(IdleAwayTest, TheOfferShowsTheTimeAwayUpToTheMaximum) {
  ASSERT_EQ(Get<DataManager>()->generalSettings()->IDLE_CASH_MAX_OFFLINE_TIME, Maximum());
  StartScreen();
  ASSERT_EQ(Page(), GameView::IDLE_INCOME_PANEL);
  // At or beyond the maximum the text is made from the maximum itself, not from the time away, and
  // ends in "(MAX)"; below it the time away is shown as it is.
  if (GetParam().marked) {
    EXPECT_GE(idle_->IdleTime(), Maximum());
    EXPECT_EQ(idle_->IdleTimeText(), GameUtility::ToGameTimeString(Maximum(), 2) + "(MAX)");
  } else {
    EXPECT_LT(idle_->IdleTime(), Maximum());
    EXPECT_EQ(idle_->IdleTimeText(), GameUtility::ToGameTimeString(idle_->IdleTime(), 2));
  }
  // Caps the earning time: an hour short gives 3,600,000 ms, while the two other cases both give
  // 7,200,000 ms.
  const int64_t earning = std::min(Maximum(), Maximum() + GetParam().beyondMaximum);
  EXPECT_EQ(plain_, Get<IdleCashCalculator>()->CalculateIdleCashRate(active_->SimulationID(), earning))
      << "time beyond the maximum earns nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleAwayTest,
                         ::testing::Values(AwayCase{"AnHourShort", -3'600'000, false},
                                           AwayCase{"AtTheMaximum", 0, true},
                                           AwayCase{"FiveHoursBeyond", 5 * 3'600'000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CollectCase {
  const char* name;
  bool watchVideo;
  ScriptedAnswer video;
  // The case without a video does not read this field, so its 0 carries no meaning there.
  int pageAfterVideo;
  bool doubled;  // what the collection pays; nothing is paid when the video failed
};

class IdleCollectTest : public IdleIncomeTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(IdleCollectTest, TheIdleIncomeIsPaidPlainOnCloseAndDoubledOnlyAfterASuccessfulVideo) {
  const CollectCase& c = GetParam();
  // The answer is scripted before the screen starts, so it is in place whenever the video is asked
  // for.
  client_->mediation->scripts["IdleIncomeX2"].reward = c.video;
  StartScreen();
  if (c.watchVideo) {
    idleAdsButton_->Press();
    Step(0.5f);
    EXPECT_EQ(Page(), c.pageAfterVideo);
    // A failed video leaves the offer open and ends the case here; the checks further down apply
    // only to income that was collected.
    if (c.pageAfterVideo == GameView::IDLE_INCOME_PANEL) {
      EXPECT_EQ(Wallet(StageCurrency()), before_) << "a failed video grants nothing";
      return;
    }
    EXPECT_EQ(collected_->MultipliedIdleIncomeValue(), boosted_);
    collectButton_->Press();
  } else {
    CloseButton(*idle_).Press();
  }
  Step(0.5f);
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
  // The sum starts from before_, so paying both amounts, or one of them twice, fails here.
  EXPECT_EQ(Wallet(StageCurrency()), before_ + (c.doubled ? boosted_ : plain_));
  EXPECT_EQ(Get<IdleCashCalculator>()->GetIdleCash(*active_, false), BigInteger(0)) << "collected once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleCollectTest,
    ::testing::Values(CollectCase{"ClosedPlain", false, ScriptedAnswer::Success, 0, false},
                      CollectCase{"DoubledAfterVideo", true, ScriptedAnswer::Success,
                                  GameView::IDLE_INCOME_AD_COLLECTED_PANEL, true},
                      CollectCase{"FailedVideoStaysOnTheOffer", true, ScriptedAnswer::Failure,
                                  GameView::IDLE_INCOME_PANEL, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, NoIdleIncomeOffersNothing) {
  // Neither play nor time away comes before this start, so there is no income waiting and the
  // factory page opens directly.
  StartScreen();
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
}

// ---- Ad boost ---------------------------------------------------------------------------------

class BoostVideoTest : public FlowTest, public ::testing::WithParamInterface<ScriptedAnswer> {};

TEST_P(BoostVideoTest, TheBoostVideoBoostsANewPlayersStageAndSchedulesItsEndOnlyOnSuccess) {
  client_->mediation->scripts["WatchAdBoost"].reward = GetParam();
  StartScreen();
  // Calls the controller directly and keeps the task; the four ticks of the step deliver the
  // video's answer, after which the task must have ended.
  auto task = controller_->ShowBoostAdAsync();
  Step(0.2f);
  ASSERT_TRUE(task.IsCompleted());
  const std::string stageId = Factory().Stage()->StageName();
  // The first half of the pair is the time left; the second is the cap, which the test of the
  // built boost page uses.
  const int64_t remaining = Get<AdBoostController>()->GetRemainingTime(stageId).first;
  if (GetParam() != ScriptedAnswer::Success) {
    EXPECT_EQ(remaining, 0);
    EXPECT_TRUE(notifications_->boostAt.empty());
    return;
  }
  EXPECT_GT(remaining, 0);
  ASSERT_EQ(notifications_->boostAt.size(), 1u);
  // The scheduled time minus now must match the boost's time left. The 300 ms allowed leave room
  // for the 200 ms of the step.
  EXPECT_NEAR((notifications_->boostAt[0] - utc_->UtcNow()).TotalMilliseconds(),
              static_cast<double>(remaining), 300.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoostVideoTest,
                         ::testing::Values(ScriptedAnswer::Success, ScriptedAnswer::Failure),
                         [](const auto& info) {
                           return std::string(info.param == ScriptedAnswer::Success ? "Success" : "Failure");
                         });

// ---- Barriers ----------------------------------------------------------------------------------

// The first barrier's removal started with the stage currency.
class BarrierTest : public FlowTest {
 protected:
  // The removal is started on the driver before the screen exists, so each test begins with a
  // countdown already running and its reminder set.
  void SetUp() override {
    FlowTest::SetUp();
    const auto& stage = *Factory().Stage();
    stageId_ = stage.StageName();
    barrier_ = Mintwell::StageUtility::FingBarrier(stage, 0)->Name();
    SetWallet(stage.Currency(), BigInteger::Parse("1000000000000000"));
    ASSERT_TRUE(driver_->StartBarrierRemoval(barrier_));
    StartScreen();
  }
  int64_t Remaining() { return Get<NodeBarrierController>()->GetBarrierRemovalDuration(stageId_, barrier_); }
  // As the barrier widget's speed-up button opens it: the page, then its node.
  void OpenInstantRemoval() {
    // The page is opened first and told its barrier second, so it must fill itself while already
    // on screen. A test may call this again to reopen the page.
    controller_->GoTo(GameView::IN_GAME_UNBLOCK_NEW_ZONE_PANEL, true);
    unblock_->SetData(barrier_);
    Step(0.5f);
  }

  std::string stageId_, barrier_;
};

TEST_F(BarrierTest, TheInstantRemovalPanelPaysTheCountdownInSuperCashAndTheConfirmOpensTheFloor) {
  OpenInstantRemoval();
  const BigInteger price = unblock_->Price();
  ASSERT_GT(price, BigInteger(0));
  // Three more than the price, so the rest shows that exactly the price was taken.
  SetWallet("super", price + BigInteger(3));
  unblockConfirm_->Press();
  Step(0.1f);
  EXPECT_EQ(Wallet("super"), BigInteger(3));
  EXPECT_EQ(Remaining(), 0);
  EXPECT_EQ(BarrierReminder(), std::nullopt) << "the reminder of the countdown's end is taken back";
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
  const auto* event = LastEvent("barrier_speedup");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(Parameter(*event, "barrier_id"), barrier_);
  EXPECT_EQ(Parameter(*event, "stage_id"), stageId_);
  EXPECT_TRUE(driver_->RemoveBarrier(barrier_));
}

TEST_F(BarrierTest, AnInstantRemovalTheWalletCannotPaySaysSoAndChangesNothing) {
  OpenInstantRemoval();
  const int64_t remaining = Remaining();
  // One short of the price, the closest balance that must be refused.
  SetWallet("super", unblock_->Price() - BigInteger(1));
  unblockConfirm_->Press();
  Step(0.1f);
  EXPECT_EQ(Wallet("super"), unblock_->Price() - BigInteger(1));
  // The countdown keeps running during the step, so up to one second less is accepted; a removal
  // that went through would have brought it to zero.
  EXPECT_GE(Remaining(), remaining - 1000);
  EXPECT_EQ(LastEvent("barrier_speedup"), nullptr);
  EXPECT_EQ(Page(), GameView::IN_GAME_UNBLOCK_NEW_ZONE_PANEL);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Message/not_enough_cash"});
}

// The removal finished with super cash the wallet lacks: the page offers super cash once per
// opening; a bought pack flies in and leaves the page for the confirm; closing the prompt
// unbought closes the page.
class BarrierPromptTest : public BarrierTest {
 protected:
  void SetUp() override {
    BarrierTest::SetUp();
    // This overload gives the page its prompt after the base has started the screen, so it has to
    // come before the page is opened.
    unblock_->Inject(prompt_, std::make_shared<KeyText>());
  }
  // The first callback reads the balance and the second credits a bought pack, so the scripted
  // prompt works on the model's wallet.
  std::shared_ptr<ScriptedSuperCashPrompt> prompt_ = std::make_shared<ScriptedSuperCashPrompt>(
      [this] { return Wallet("super"); },
      [this](const BigInteger& pack) { SetWallet("super", Wallet("super") + pack); });
};

TEST_F(BarrierPromptTest, ShortOfSuperCashTheOpeningOffersItOnceAndTheBoughtPackPaysTheConfirm) {
  SetWallet("super", BigInteger(0));
  OpenInstantRemoval();
  const BigInteger price = unblock_->Price();
  ASSERT_GT(price, BigInteger(0));
  // The record holds one entry with the price and the reason in one string, which proves both the
  // amount asked for and that it was asked once.
  EXPECT_EQ(prompt_->opened, std::vector<std::string>{price.ToString() + " barrier_removal"});
  EXPECT_EQ(unblock_->UnblockPrice(), price.ToString());
  unblock_->Refresh();
  Step(1.0f);
  EXPECT_EQ(prompt_->opened.size(), 1u) << "refreshes do not offer it again";

  prompt_->Buy(price + BigInteger(5));
  Step(0.5f);
  EXPECT_EQ(Page(), GameView::IN_GAME_UNBLOCK_NEW_ZONE_PANEL) << "the page waits for the confirm";
  unblockConfirm_->Press();
  Step(0.1f);
  EXPECT_EQ(Remaining(), 0);
  // A range is checked because time passed between reading the price and the confirm, and a price
  // tied to the countdown may have dropped meanwhile. At least the 5 extra must be left, and
  // something must have been charged.
  EXPECT_GE(Wallet("super"), BigInteger(5));
  EXPECT_LT(Wallet("super"), price + BigInteger(5));
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
}

TEST_F(BarrierPromptTest, ClosingThePromptUnboughtClosesThePageAndChangesNothing) {
  SetWallet("super", BigInteger(1));
  OpenInstantRemoval();
  const int64_t remaining = Remaining();
  ASSERT_TRUE(prompt_->IsOpen());
  prompt_->Close();
  Step(0.5f);
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
  EXPECT_EQ(Wallet("super"), BigInteger(1));
  EXPECT_GE(Remaining(), remaining - 1000);
  EXPECT_EQ(LastEvent("barrier_speedup"), nullptr);
  OpenInstantRemoval();
  EXPECT_EQ(prompt_->opened.size(), 2u) << "the next press offers it again";
}

// Without the meta screens the prompt only says the wallet is short and ends as not bought.
TEST_F(FlowTest, TheStandInSuperCashPromptSaysTheWalletIsShortAndEndsUnbought) {
  // No screen is started: the prompt is called on its own, and its toast lands under toasts_
  // through prompts_.
  Scenes::MainScene::Controllers::NotEnoughSuperCashPrompt prompt(
      {Get<InventoryManager>(), Get<DataManager>(), std::make_shared<KeyText>(), prompts_});
  SetWallet("super", BigInteger(120));
  // What is missing is the price minus the balance: 500 - 120 = 380, and 100 - 120 = -20. The
  // result is not cut off at zero, so a negative one means the wallet has enough.
  EXPECT_EQ(prompt.GetSuperCashPurchaseRequired(BigInteger(500)), BigInteger(380));
  EXPECT_EQ(prompt.GetSuperCashPurchaseRequired(BigInteger(100)), BigInteger(-20));
  int succeeded = 0, failed = 0;
  // Forget lets the call run unawaited. The callbacks hold the counters by reference, so the step
  // below must let the task end while they still exist.
  Platform::Forget(prompt.PopGetSuperCashDialogAsync(
      BigInteger(500), [&] { ++succeeded; }, [&] { ++failed; }, "barrier_removal"));
  Step(0.1f);
  EXPECT_EQ(succeeded, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Message/not_enough_cash"});
  EXPECT_EQ(Wallet("super"), BigInteger(120));
}

TEST_F(BarrierTest, TheInstantRemovalPaysInTheCurrencyTheDefaultsName) {
  // The key is changed before the page opens, and super is emptied further down, so only a payment
  // from gems can pass.
  SetSuperCashKey("gems");
  OpenInstantRemoval();
  const BigInteger price = unblock_->Price();
  SetWallet("gems", price);
  SetWallet("super", BigInteger(0));
  unblockConfirm_->Press();
  Step(0.1f);
  EXPECT_EQ(Wallet("gems"), BigInteger(0));
  EXPECT_EQ(Remaining(), 0);
}

struct SpeedUpCase {
  const char* name;
  int64_t remainingBefore;  // ms left when the video ends
  bool notified;            // a completion notification at now + what is left
};

class SpeedUpTest : public BarrierTest, public ::testing::WithParamInterface<SpeedUpCase> {};

TEST_P(SpeedUpTest, AVideoCutsTheCountdownNeverBelowZeroAndNotifiesOnlyAFutureEnd) {
  const SpeedUpCase& c = GetParam();
  const int64_t cut = Get<DataManager>()->generalSettings()->BARRIER_AD_BOOST_DURATION;
  ASSERT_GT(cut, 0);
  // What is left when the video ends: a cut plus a minute, or a second.
  Get<NodeBarrierController>()->UpdateBarrierRemovalDuration(
      stageId_, barrier_, c.notified ? c.remainingBefore + cut : c.remainingBefore);
  // Read back from the model, since the countdown runs on and the expectation is built from this
  // value.
  const int64_t before = Remaining();
  auto task = controller_->ShowSpeedUpBarrierAdAsync(barrier_);
  Step(0.2f);
  ASSERT_TRUE(task.IsCompleted());
  // With a cut of C ms the first case goes from 60000 + C to 60000. The second starts at 1000 and
  // is held at 0 when C is larger, instead of falling to 1000 - C.
  const int64_t expected = std::max<int64_t>(0, before - cut);
  EXPECT_NEAR(static_cast<double>(Remaining()), static_cast<double>(expected), 300.0);
  EXPECT_GE(Remaining(), 0);
  const auto reminder = BarrierReminder();
  if (c.notified) {
    ASSERT_TRUE(reminder);
    // The reminder has to be moved to now plus what is left after the cut, not stay at the end
    // that the removal's start announced.
    EXPECT_NEAR((*reminder - utc_->UtcNow()).TotalMilliseconds(), static_cast<double>(Remaining()), 300.0);
  } else {
    // The removal's start had set a reminder, so an empty result shows that it was taken back.
    EXPECT_EQ(reminder, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedUpTest,
                         ::testing::Values(SpeedUpCase{"CutShorterThanWhatIsLeft", 60000, true},
                                           SpeedUpCase{"CutBeyondWhatIsLeft", 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen's own game clock, when it has one, runs three days ahead of the device's: the barrier's
// reminder follows the model's game clock, which the operation reads, whatever the screen holds.
class GameClockSpeedUpTest : public BarrierTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Runs inside SetUp, where the base starts the screen, so the parameter already decides which
  // clock the controller gets: none, or one of its own that is made once and reused.
  Controller::Services Services() override {
    auto s = BarrierTest::Services();
    if (!GetParam()) {
      s.gameTimeManager = nullptr;
    } else {
      if (!gameTime_)
        gameTime_ = std::make_shared<GameTimeManager>(Get<ISimulationTimeProvider>(),
                                                      Get<IGameTimeStoreFactory>(), gameUtc_, *loop_);
      s.gameTimeManager = gameTime_;
    }
    return s;
  }
  // Set when the fixture is constructed: the time of utc_ at that moment plus three days.
  std::shared_ptr<Platform::ManualUtcClock> gameUtc_ =
      std::make_shared<Platform::ManualUtcClock>(utc_->UtcNow() + TimeSpan::FromDays(3));
  std::shared_ptr<GameTimeManager> gameTime_;
};

TEST_P(GameClockSpeedUpTest, TheCompletionNotificationIsTimedByTheModelsGameClock) {
  const int64_t cut = Get<DataManager>()->generalSettings()->BARRIER_AD_BOOST_DURATION;
  // One cut plus a minute, so that a single video leaves 60000 ms and an end that is still ahead.
  Get<NodeBarrierController>()->UpdateBarrierRemovalDuration(stageId_, barrier_, cut + 60000);
  auto task = controller_->ShowSpeedUpBarrierAdAsync(barrier_);
  Step(0.2f);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_NEAR(static_cast<double>(Remaining()), 60000.0, 300.0);
  const auto reminder = BarrierReminder();
  ASSERT_TRUE(reminder);
  // A reminder timed by the screen's clock would miss by three days, or 259,200,000 ms, against
  // the 300 ms allowed.
  EXPECT_NEAR((*reminder - Get<GameTimeManager>()->Now()).TotalMilliseconds(),
              static_cast<double>(Remaining()), 300.0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, GameClockSpeedUpTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "GameClock" : "NoClock"; });

TEST_F(BarrierTest, ASpeedUpVideoThatFailsChangesNothing) {
  client_->mediation->scripts["SpeedUpBarrier"].reward = ScriptedAnswer::Failure;
  const int64_t before = Remaining();
  // Kept so the whole optional can be compared later: a reminder that was removed or moved to
  // another time fails.
  const auto reminder = BarrierReminder();
  ASSERT_TRUE(reminder) << "the start set it";
  auto task = controller_->ShowSpeedUpBarrierAdAsync(barrier_);
  Step(0.2f);
  EXPECT_GE(Remaining(), before - 1000);
  EXPECT_EQ(BarrierReminder(), reminder);
}

// ---- Prestige ---------------------------------------------------------------------------------

TEST_F(FlowTest, APrestigeTheWalletCannotPaySaysSoAndKeepsThePanel) {
  // The hand-made view has no prestige page, so it is built here and set on the view before
  // StartScreen. SetData follows after GoTo, as with the barrier page.
  auto& panel = Panel<Scenes::MainScene::Views::InGameReincarnatedPanel>(view_->GameObject(), "Prestige");
  panel.Inject(Ops().stages);
  auto& button = Part<Platform::Gui::Button>(panel, "Prestige");
  panel.SetPrestigeButton(&button);
  view_->inGameReincarnatedPanel.Set(&panel);
  world_.Frame(0.0);
  StartScreen();
  controller_->GoTo(GameView::IN_GAME_REINCARNATED_PANEL, true);
  panel.SetData(*Factory().Stage());
  Step(0.5f);
  // The wallet is left as the fixture made it, which does not cover the prestige; the level is
  // read first to prove that it stays.
  const int32_t level = Get<PrestigeController>()->GetPrestigeLevel(Factory().Stage()->StageName());
  button.Press();
  Step(0.1f);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Message/not_enough_cash"});
  EXPECT_EQ(Get<PrestigeController>()->GetPrestigeLevel(Factory().Stage()->StageName()), level);
  EXPECT_EQ(Page(), GameView::IN_GAME_REINCARNATED_PANEL);
}

// ---- New lines ---------------------------------------------------------------------------------

TEST_F(FlowTest, ALinePricedBeyondThirtyTwoBitsIsBoughtWithSuperCashAtItsFullPrice) {
  // Does by hand what Panel does, apart from the close button, and at the scene's root instead of
  // below the view.
  auto root = Object("Purchase");
  auto& group = root->AddComponent<Platform::Gui::CanvasGroup>();
  auto& panel = root->AddComponent<InGamePurchaseUnblockPanel>();
  panel.Inject(nullptr, runner_);
  panel.SetCanvasGroup(&group);
  panel.Inject(Ops().levelUps);
  auto& confirm = Part<Platform::Gui::Button>(panel, "Confirm");
  panel.SetConfirmButton(&confirm);
  view_->inGamePurchaseUnblockPanel.Set(&panel);
  world_.Frame(0.0);
  StartScreen();

  // The second line, priced at 2^40 super cash.
  auto* node = Mintwell::StageUtility::FindFloorStageGraphNode(*Factory().Stage()->RootNode(), 1);
  // This is 2^40, beyond the unsigned 32-bit limit of 4294967295. Cut to 32 bits it would become
  // 0, so a narrowed price would show as a wrong price or a wrong balance.
  const BigInteger price = BigInteger::Parse("1099511627776");
  // The table repeats the price 64 times, so the cost is the same at whichever of those levels it
  // is looked up.
  node->unlockCostSuperCash = std::make_shared<Mintwell::LevelTable>(
      Mintwell::LevelTable::FromValues(std::vector<BigInteger>(64, price)));
  controller_->GoTo(GameView::IN_GAME_PURCHASE_UNBLOCK_PANEL, true);
  panel.SetData(node->Name());
  Step(0.5f);
  EXPECT_EQ(panel.Price(), price);
  SetWallet("super", price + BigInteger(7));
  confirm.Press();
  Step(0.1f);
  EXPECT_EQ(Wallet("super"), BigInteger(7));
  EXPECT_EQ(Factory()[node->Name()]->Level(), 1);
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
}

// The widget of the next line to build, with the super-cash prompt recorded.
class NewLineWidgetTest : public FlowTest {
 protected:
  // Adds the layer, its list and the purchase page to the view, then leaves StartScreen to the
  // tests, as the controller must find them at its start. line_ is the floor at index 1, the
  // second line.
  void SetUp() override {
    FlowTest::SetUp();
    auto& root = view_->GameObject();
    layer_ = &Panel<Scenes::MainScene::Views::GamePlayPanel>(root, "Layer");
    list_ = &Part<Scenes::MainScene::Views::Elements::GameplayUnlockNewLineButtonList>(*layer_, "NewLine");
    layer_->unlockNewLineButtonList.Set(list_);
    view_->gamePlayPanel.Set(layer_);
    purchase_ = &Panel<InGamePurchaseUnblockPanel>(root, "Purchase");
    purchase_->Inject(Ops().levelUps);
    view_->inGamePurchaseUnblockPanel.Set(purchase_);
    world_.Frame(0.0);
    line_ = Mintwell::StageUtility::FindFloorStageGraphNode(*Factory().Stage()->RootNode(), 1)->Name();
  }
  // Adds the scripted prompt to the base's services, which leave this one unset.
  Controller::Services Services() override {
    auto s = FlowTest::Services();
    s.getSuperCashDialogViewController = prompt_;
    return s;
  }
  void Click(const std::string& option) {
    // Raises the list's event directly, without a widget, passing the line and the option's name.
    // StartScreen must come first, as the controller is what answers the event.
    list_->ItemClicked.Invoke(*list_, {line_, option});
    Step(0.1f);
  }
  // Read from the stage at each call, for level 1, the level a newly built line has.
  BigInteger Price() { return Factory().Stage()->Item(line_)->GetUnlockCostSuperCash(1); }

  Scenes::MainScene::Views::GamePlayPanel* layer_ = nullptr;
  Scenes::MainScene::Views::Elements::GameplayUnlockNewLineButtonList* list_ = nullptr;
  InGamePurchaseUnblockPanel* purchase_ = nullptr;
  std::shared_ptr<ScriptedSuperCashPrompt> prompt_ = std::make_shared<ScriptedSuperCashPrompt>(
      [this] { return Wallet("super"); },
      [this](const BigInteger& pack) { SetWallet("super", Wallet("super") + pack); });
  std::string line_;
};

TEST_F(NewLineWidgetTest, TheSuperCashButtonOpensThePurchasePageAtTheExactPriceAndThePromptWhenShort) {
  StartScreen();
  // One short of the price must lead to the prompt; exactly the price, tried next, must lead to
  // the purchase page. The two together pin the boundary.
  SetWallet("super", Price() - BigInteger(1));
  Click("super cash");
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
  EXPECT_EQ(prompt_->opened, std::vector<std::string>{Price().ToString() + " unlock_new_line"});

  SetWallet("super", Price());
  Click("super cash");
  EXPECT_EQ(Page(), GameView::IN_GAME_PURCHASE_UNBLOCK_PANEL);
  EXPECT_EQ(purchase_->NodeId(), line_);
  EXPECT_EQ(Factory()[line_]->Level(), 0) << "the purchase page builds, not the widget";
}

TEST_F(NewLineWidgetTest, TheCoinButtonBuildsWithTheStageCurrency) {
  StartScreen();
  SetWallet(StageCurrency(), BigInteger::Parse("1000000000000"));
  // With no super cash at all, the line can only have been paid for with the stage currency.
  SetWallet("super", BigInteger(0));
  Click("coin");
  EXPECT_EQ(Factory()[line_]->Level(), 1);
  EXPECT_TRUE(prompt_->opened.empty());
}

// ---- The view as the main scene builds it ------------------------------------------------------

// A flow fixture on the built view: the flows' pages and buttons are the scene's own.
template <class TFixture>
class OnTheBuiltView : public TFixture {
 protected:
  // The this-> is needed because UseBuiltView belongs to a base that depends on the template
  // parameter. The wrapped fixture's own SetUp calls this override, so its preparation of the
  // model stays the same.
  void BuildView() override { this->UseBuiltView(); }
  // The amount a price item of the view shows.
  bool Shows(const std::string& path, const BigInteger& amount) {
    // Looks for the amount inside the text instead of comparing the whole, so other characters
    // around it do not matter. Path names the price item; its Value child holds the text.
    return this->TextAt(path + "/Value").find(NumberUtil::ToFriendlyString(amount)) != std::string::npos;
  }
};

using BuiltIdleIncomeTest = OnTheBuiltView<IdleIncomeTest>;
using BuiltBarrierTest = OnTheBuiltView<BarrierTest>;
using BuiltViewTest = OnTheBuiltView<FlowTest>;

class BuiltIdleCollectTest : public BuiltIdleIncomeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuiltIdleCollectTest, TheOfferShowsWhatWaitsAndItsCollectOrCloseButtonPaysThePlainAmount) {
  StartScreen();
  ASSERT_EQ(Page(), GameView::IDLE_INCOME_PANEL);
  EXPECT_TRUE(Shows("IdleIncomePanel/Card/Content/Income", plain_));
  EXPECT_NE(TextAt("IdleIncomePanel/Card/Content/WatchAdHints").find(NumberUtil::ToFriendlyString(boosted_)),
            std::string::npos);
  EXPECT_FALSE(TextAt("IdleIncomePanel/Card/Content/IdleTime").empty());
  Press(std::string("IdleIncomePanel/Card/") + GetParam());
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
  EXPECT_EQ(Wallet(StageCurrency()), before_ + plain_);
  EXPECT_FALSE(ButtonAt("IdleIncomePanel/Card/Content/Collect").IsInteractable()) << "the offer is gone";
}

INSTANTIATE_TEST_SUITE_P(Buttons, BuiltIdleCollectTest, ::testing::Values("Content/Collect", "Header/Close"),
                         [](const auto& info) {
                           // "Content/Collect" becomes Collect and "Header/Close" becomes Close,
                           // as a slash is not allowed in this part of a test's name.
                           const std::string path = info.param;
                           return path.substr(path.find('/') + 1);
                         });

TEST_F(BuiltIdleIncomeTest, TheOffersVideoButtonLeadsToTheDoubledPageWhoseCollectPaysItOnce) {
  StartScreen();
  Press("IdleIncomePanel/Card/Content/Ads");
  ASSERT_EQ(Page(), GameView::IDLE_INCOME_AD_COLLECTED_PANEL);
  EXPECT_TRUE(Shows("IdleIncomeAdCollectedPanel/Card/Content/Income", plain_));
  EXPECT_TRUE(Shows("IdleIncomeAdCollectedPanel/Card/Content/Doubled", boosted_));
  EXPECT_EQ(Wallet(StageCurrency()), before_) << "leaving the offer for the video pays nothing";
  Press("IdleIncomeAdCollectedPanel/Card/Content/Collect");
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
  EXPECT_EQ(Wallet(StageCurrency()), before_ + boosted_);
  EXPECT_EQ(Get<IdleCashCalculator>()->GetIdleCash(*active_, false), BigInteger(0));
}

TEST_F(BuiltBarrierTest, TheRemoveNowPageShowsItsPriceAndItsButtonFinishesTheCountdown) {
  OpenInstantRemoval();
  const BigInteger price = unblock_->Price();
  ASSERT_GT(price, BigInteger(0));
  EXPECT_TRUE(Shows("InGameUnblockNewZonePanel/Card/Content/Price", price));
  SetWallet("super", price);
  Press("InGameUnblockNewZonePanel/Card/Content/Confirm");
  EXPECT_EQ(Wallet("super"), BigInteger(0));
  EXPECT_EQ(Remaining(), 0);
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
  EXPECT_TRUE(driver_->RemoveBarrier(barrier_));
}

TEST_F(BuiltViewTest, TheNewLinePageShowsTheLinesPriceAndItsButtonBuildsIt) {
  StartScreen();
  const std::string line =
      Mintwell::StageUtility::FindFloorStageGraphNode(*Factory().Stage()->RootNode(), 1)->Name();
  const BigInteger price = Factory().Stage()->Item(line)->GetUnlockCostSuperCash(1);
  SetWallet("super", price + BigInteger(7));
  // What the new line's super-cash button does.
  controller_->GoTo(GameView::IN_GAME_PURCHASE_UNBLOCK_PANEL, true);
  // The page is given its line after it opens, the same order as for the barrier page.
  view_->inGamePurchaseUnblockPanel.Get()->SetData(line);
  Step(0.5f);
  EXPECT_TRUE(Shows("InGamePurchaseUnblockPanel/Card/Content/Price", price));
  Press("InGamePurchaseUnblockPanel/Card/Content/Confirm");
  EXPECT_EQ(Factory()[line]->Level(), 1);
  EXPECT_EQ(Wallet("super"), BigInteger(7));
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
}

TEST_F(BuiltViewTest, TheBagListsAnOwnedBoostWhoseCellAndOverlayUseIt) {
  auto& boosts = *Get<InventoryManager>()->BoostInventory();
  // Placed in the bag before the screen starts; two of them, so the stepper below has a limit to
  // reach.
  boosts.SetItem("boost_x2_1h", 2);
  StartScreen();
  Press("BottomBar/Buttons/BagButton");
  ASSERT_EQ(Page(), GameView::IN_GAME_INVENTORY_PANEL);
  auto* inventory = view_->inGameInventoryPanel.Get();
  ASSERT_EQ(inventory->IncomeBoostItemList()->Count(), 2);
  EXPECT_EQ((*inventory->IncomeBoostItemList())[0].Data(), "shop_boost");
  EXPECT_EQ((*inventory->IncomeBoostItemList())[1].Data(), "boost_x2_1h");
  EXPECT_EQ(inventory->ImmediatelyIncomeItemList()->Count(), 1) << "only the link to the shop";
  EXPECT_EQ(inventory->ActiveBoostItemList()->Count(), 9) << "a badge per multiplier";

  Press("InGameInventoryPanel/Card/Content/Boosts/boost_x2_1h/Column/Button");
  EXPECT_EQ(TextAt("InGameItemUseConfirmationPanel/Card/Content/Stepper/Quantity"), "1");
  Press("InGameItemUseConfirmationPanel/Card/Content/Stepper/Increase");
  // The quantity goes from 1 to 2 and then stays: this second press asks for a third boost that is
  // not owned.
  Press("InGameItemUseConfirmationPanel/Card/Content/Stepper/Increase");
  EXPECT_EQ(TextAt("InGameItemUseConfirmationPanel/Card/Content/Stepper/Quantity"), "2")
      << "no more than owned";
  Press("InGameItemUseConfirmationPanel/Card/Content/Use");
  // Starts at -1 so that an entry missing from the inventory is not mistaken for one used up to 0.
  int32_t left = -1;
  boosts.TryGetValue("boost_x2_1h", left);
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(ButtonAt("InGameItemUseConfirmationPanel/Card/Content/Use").IsInteractable())
      << "the overlay closed";
  EXPECT_EQ(Page(), GameView::IN_GAME_INVENTORY_PANEL);
  EXPECT_EQ(inventory->IncomeBoostItemList()->Count(), 1) << "the used-up boost left the bag";
}

TEST_F(BuiltViewTest, ThePrestigePageIsFilledWithTheCurrentStageAndItsButtonPrestigesIt) {
  StartScreen();
  const std::string stageId = Factory().Stage()->StageName();
  auto prestige = Get<PrestigeController>();
  const int32_t level = prestige->GetPrestigeLevel(stageId);
  // SetData is not called here, unlike in the test with the hand-made panel: opening the page must
  // fill it with the stage.
  controller_->GoTo(GameView::IN_GAME_REINCARNATED_PANEL, true);
  Step(0.5f);
  EXPECT_EQ(view_->inGameReincarnatedPanel.Get()->Data().stageId, stageId);
  EXPECT_FALSE(TextAt("InGameReincarnatedPanel/Card/Content/NewRate").empty());
  const BigInteger cost = prestige->GetPrestigeCost(stageId);
  EXPECT_TRUE(Shows("InGameReincarnatedPanel/Card/Content/Cost", cost));
  // Exactly the cost, the smallest balance that must be enough.
  SetWallet(StageCurrency(), cost);
  Press("InGameReincarnatedPanel/Card/Content/Prestige");
  EXPECT_EQ(prestige->GetPrestigeLevel(stageId), level + 1);
  EXPECT_EQ(Page(), GameView::IN_GAME_PAGE);
}

TEST_F(BuiltViewTest, TheAdsButtonOpensTheBoostOfferWhoseVideoButtonBoostsTheStage) {
  client_->mediation->scripts["WatchAdBoost"].reward = ScriptedAnswer::Success;
  StartScreen();
  Press("BottomBar/Buttons/AdsButton");
  ASSERT_EQ(Page(), GameView::IN_GAME_ADS_BOOST_PANEL);
  const auto boosts = Get<AdBoostController>();
  auto* panel = view_->inGameAdsBoostPanel.Get();
  // Looks the bar up by name on each call, so it reads the current fill.
  const auto bar = [this](const std::string& name) {
    return At("InGameAdsBoostPanel/Card/Content/" + name).GetComponent<UI::Kit::ProgressBar>()->Value();
  };
  EXPECT_EQ(TextAt("InGameAdsBoostPanel/Card/Content/Multiplier"),
            "\u00D7" + Platform::NumberFormat::ToString(boosts->BoostValue(), "0.#"));
  const std::string stageId = Factory().Stage()->StageName();
  ASSERT_EQ(boosts->GetRemainingTime(stageId).first, 0);
  EXPECT_EQ(TextAt("InGameAdsBoostPanel/Card/Content/Current/Track/Label"), "") << "nothing runs";
  EXPECT_EQ(bar("Current"), 0.0f);
  const auto [none, cap] = boosts->GetRemainingTime(stageId);
  // The bar shows one video's time as a share of the cap, itself limited to the cap: a duration of
  // 4 hours under a cap of 12 would fill a third, and one of 15 hours would fill it to 1.
  EXPECT_FLOAT_EQ(bar("Next"),
                  static_cast<float>(std::min(boosts->Duration(), cap)) / static_cast<float>(cap))
      << "one video's time";
  // A copy taken before the video, to compare with the wording once the boost runs.
  const std::string description = panel->Description();
  EXPECT_FALSE(description.empty());

  Press("InGameAdsBoostPanel/Card/Content/Watch");
  ASSERT_GT(boosts->GetRemainingTime(stageId).first, 0);
  // Two more ticks let the open page take up the new time left.
  Step(0.1f);
  EXPECT_FALSE(TextAt("InGameAdsBoostPanel/Card/Content/Current/Track/Label").empty())
      << "the time left follows the watched video";
  EXPECT_GT(bar("Current"), 0.0f);
  EXPECT_EQ(panel->Description(), description) << "the wording keeps until the next opening";
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing

/*
 * Follows barriers on stage nodes from the start of their removal until they are unlocked.
 * Starting one makes a record in the controller and a countdown in the timer manager, and
 * RemoveBarrier unlocks it once no time is left. The tests share that timer manager, so they move
 * time with TimeElapsed and can take a countdown away behind the controller's back. A remaining
 * duration of -1 means no removal is under way, while 0 means the countdown is over but the
 * barrier is still to be removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Economy/Timers/CountdownTimerManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Data/DataAsset.h"

namespace Velmora::Mintwell {
namespace {

// Design data holding one stage, "stage1", whose graph is sink -> cart -> floor1 -> floor2.
class OneStage : public IDesignData {
 public:
  // Resetting a stage depends on it being in this data, but starting a removal does not: the tests
  // also start barriers of a stage2 that is missing here.
  OneStage() {
    auto stage = std::make_shared<Stage>();
    stage->SetName("stage1");
    StageGraphNode* sink = stage->AddNode("sink");
    StageGraphNode* cart = stage->AddNode("cart");
    StageGraphNode* floor1 = stage->AddNode("floor1");
    StageGraphNode* floor2 = stage->AddNode("floor2");
    stage->rootNode = sink;
    stage->Connect(sink, cart, 1);
    stage->Connect(cart, floor1, 1);
    stage->Connect(floor1, floor2, 1);
    stages_ = std::make_shared<DataAsset<Stage>>(std::vector<std::shared_ptr<Stage>>{stage});
    stages_->Initialize();
  }
  std::shared_ptr<IData<Stage>> StageData() const override { return stages_; }
  std::shared_ptr<IData<Map>> MapData() const override { return nullptr; }

 private:
  std::shared_ptr<DataAsset<Stage>> stages_;
};

class NodeBarrierControllerTest : public ::testing::Test {
 protected:
  // Must be declared before barriers_, whose initializer uses it, since members are built in
  // declaration order.
  std::shared_ptr<CountdownTimerManager> timers_ = std::make_shared<CountdownTimerManager>();
  NodeBarrierController barriers_{timers_, std::make_shared<OneStage>()};
};

TEST_F(NodeBarrierControllerTest, RemovalRunsFromStartThroughCountdownToRemoved) {
  EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage1", "floor1"), -1);

  barriers_.StartBarrierRemoval("stage1", "floor1", 60000);
  EXPECT_TRUE(timers_->Contains("barrier_removal_stage1_floor1"));
  EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage1", "floor1"), 60000);
  EXPECT_FALSE(barriers_.isBarrierUnlocked("stage1", "floor1"));

  timers_->TimeElapsed(59999);
  barriers_.RemoveBarrier("stage1", "floor1");  // 1 ms left: too early
  EXPECT_FALSE(barriers_.isBarrierUnlocked("stage1", "floor1"));
  // The refused call leaves the countdown running.
  EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage1", "floor1"), 1);

  timers_->TimeElapsed(1);
  barriers_.RemoveBarrier("stage1", "floor1");
  EXPECT_TRUE(barriers_.isBarrierUnlocked("stage1", "floor1"));
  EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage1", "floor1"), -1);
  // Unlocking also discards the countdown, which is why the duration is -1 again and not 0.
  EXPECT_FALSE(timers_->Contains("barrier_removal_stage1_floor1"));
}

TEST_F(NodeBarrierControllerTest, StartWithoutPositiveDurationRecordsNothing) {
  for (const int64_t duration : {0LL, -1LL, -60000LL}) {
    barriers_.StartBarrierRemoval("stage1", "floor1", duration);
    // A duration of 0 is not an instant removal: it is ignored just like a negative one.
    EXPECT_EQ(barriers_.data.Count(), 0u) << duration;
    EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage1", "floor1"), -1) << duration;
  }
}

TEST_F(NodeBarrierControllerTest, SecondStartLeavesCountdownAndRecordAlone) {
  barriers_.StartBarrierRemoval("stage1", "floor1", 60000);
  timers_->TimeElapsed(10000);
  // The 90000 is dropped, neither restarting nor extending the countdown: 60000 - 10000 = 50000
  // remain.
  barriers_.StartBarrierRemoval("stage1", "floor1", 90000);
  EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage1", "floor1"), 50000);

  timers_->TimeElapsed(50000);
  barriers_.RemoveBarrier("stage1", "floor1");
  barriers_.StartBarrierRemoval("stage1", "floor1", 90000);  // a removed barrier stays removed
  EXPECT_TRUE(barriers_.isBarrierUnlocked("stage1", "floor1"));
  EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage1", "floor1"), -1);
}

TEST_F(NodeBarrierControllerTest, RecordWhoseCountdownIsGoneCompletesOnRemove) {
  barriers_.StartBarrierRemoval("stage1", "floor1", 60000);
  // Only the countdown is lost; the record stays. A record without a countdown counts as finished,
  // so the barrier cannot get stuck. With no record at all, RemoveBarrier does nothing.
  timers_->countdownTimers.clear();
  barriers_.RemoveBarrier("stage1", "floor1");
  EXPECT_TRUE(barriers_.isBarrierUnlocked("stage1", "floor1"));
}

TEST_F(NodeBarrierControllerTest, RemoveOfABarrierNeverStartedChangesNothing) {
  barriers_.RemoveBarrier("stage1", "floor1");
  EXPECT_FALSE(barriers_.isBarrierUnlocked("stage1", "floor1"));
  EXPECT_EQ(barriers_.data.Count(), 0u);
}

TEST_F(NodeBarrierControllerTest, UpdatingTheDurationNeedsACountdown) {
  // With no countdown to change, the call returns false and does not create one.
  EXPECT_FALSE(barriers_.UpdateBarrierRemovalDuration("stage1", "floor1", 0));
  EXPECT_FALSE(timers_->Contains("barrier_removal_stage1_floor1"));

  barriers_.StartBarrierRemoval("stage1", "floor1", 60000);
  // Unlike a start, an update accepts 0.
  EXPECT_TRUE(barriers_.UpdateBarrierRemovalDuration("stage1", "floor1", 0));  // finished at once
  barriers_.RemoveBarrier("stage1", "floor1");
  EXPECT_TRUE(barriers_.isBarrierUnlocked("stage1", "floor1"));
}

TEST_F(NodeBarrierControllerTest, ShorteningPastZeroLeavesAFinishedCountdownNotAMissingOne) {
  for (const int64_t remaining : {-1LL, -30000LL}) {
    // The previous pass left the barrier unlocked, and a start on an unlocked barrier is ignored,
    // so the stage is reset first.
    barriers_.ResetStage("stage1");
    barriers_.StartBarrierRemoval("stage1", "floor1", 60000);
    EXPECT_TRUE(barriers_.UpdateBarrierRemovalDuration("stage1", "floor1", remaining));
    // -1 would tell the callers the removal never started.
    EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage1", "floor1"), 0) << remaining;
    // The keys here are stage and node, without the prefix the timer manager's keys carry.
    EXPECT_EQ(barriers_.GetAllBarrierCountdownTimers().At("stage1_floor1"), 0) << remaining;
    barriers_.RemoveBarrier("stage1", "floor1");
    EXPECT_TRUE(barriers_.isBarrierUnlocked("stage1", "floor1")) << remaining;
  }
}

TEST_F(NodeBarrierControllerTest, SuperCashCostFollowsRemainingMinutes) {
  struct Case {
    int64_t remainingMs;
    float factor;
    int32_t cost;
  };
  // The cost is the remaining minutes divided by the factor, with the fraction dropped: 12 / 5 =
  // 2.4 gives 2, and 4 min 59 s stays below one whole unit and gives 0. The last case would
  // overflow int32_t and is held at its maximum.
  const Case cases[] = {
      {12 * 60000, 5.0f, 2}, {4 * 60000 + 59000, 5.0f, 0},
      {5 * 60000, 5.0f, 1},  {90 * 60000, 1.5f, 60},
      {0, 5.0f, 0},          {int64_t{1} << 62, 0.001f, 2147483647},  // far beyond what an int holds
  };
  // The 1 ms only brings a countdown into being; each case then overwrites it.
  barriers_.StartBarrierRemoval("stage1", "floor1", 1);
  for (const Case& c : cases) {
    barriers_.UpdateBarrierRemovalDuration("stage1", "floor1", c.remainingMs);
    EXPECT_EQ(barriers_.GetSuperCashBoostCost("stage1", "floor1", Barrier(0, 0, c.factor)), c.cost)
        << c.remainingMs << " ms at factor " << c.factor;
  }
}

TEST_F(NodeBarrierControllerTest, SuperCashCostIsZeroWithoutCountdownAndRefusesABadFactor) {
  EXPECT_EQ(barriers_.GetSuperCashBoostCost("stage1", "floor1", Barrier(0, 0, 5.0f)), 0);

  // With a countdown running the cost has to be worked out, and a zero or negative factor is
  // refused with an exception.
  barriers_.StartBarrierRemoval("stage1", "floor1", 60000);
  for (const float factor : {0.0f, -2.0f}) {
    EXPECT_THROW((void)barriers_.GetSuperCashBoostCost("stage1", "floor1", Barrier(0, 0, factor)),
                 Velmora::Platform::ArgumentException)
        << factor;
  }
}

TEST_F(NodeBarrierControllerTest, AllCountdownsListBarriersBeingRemovedByKey) {
  barriers_.StartBarrierRemoval("stage1", "floor2", 30000);
  barriers_.StartBarrierRemoval("stage1", "floor1", 60000);
  barriers_.StartBarrierRemoval("stage2", "floor1", 1000);
  timers_->TimeElapsed(1000);
  barriers_.RemoveBarrier("stage2", "floor1");
  // The record of floor1 outlives its timer, so it is still listed, with 0 left.
  timers_->RemoveCountdownTimer("barrier_removal_stage1_floor1");

  const auto all = barriers_.GetAllBarrierCountdownTimers();
  // Entries come in the order the removals were started, so floor2 is first with 30000 - 1000 =
  // 29000. The unlocked barrier of stage2 is no longer listed.
  const std::vector<std::pair<std::string, int64_t>> expected = {{"stage1_floor2", 29000},
                                                                 {"stage1_floor1", 0}};
  EXPECT_EQ(std::vector(all.begin(), all.end()), expected);
}

TEST_F(NodeBarrierControllerTest, ResetStageForgetsEveryBarrierOfAKnownStageOnly) {
  barriers_.StartBarrierRemoval("stage1", "floor1", 1000);
  barriers_.StartBarrierRemoval("stage1", "floor2", 60000);
  barriers_.StartBarrierRemoval("stage2", "floor1", 60000);
  timers_->TimeElapsed(1000);
  // Unlocks floor1 while floor2 is still counting down, so the reset has to clear a barrier in
  // each state.
  barriers_.RemoveBarrier("stage1", "floor1");

  barriers_.ResetStage("stage2");  // not in the design data
  EXPECT_EQ(barriers_.data.Count(), 3u);

  barriers_.ResetStage("stage1");
  EXPECT_FALSE(barriers_.isBarrierUnlocked("stage1", "floor1"));
  EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage1", "floor2"), -1);
  // The countdown of stage2 runs on untouched: 60000 - 1000 = 59000.
  EXPECT_EQ(barriers_.GetBarrierRemovalDuration("stage2", "floor1"), 59000);
  EXPECT_EQ(barriers_.data.Keys(), std::vector<std::string>{"stage2_floor1"});

  barriers_.StartBarrierRemoval("stage1", "floor1", 1000);  // must be removed again
  EXPECT_FALSE(barriers_.isBarrierUnlocked("stage1", "floor1"));
}

}  // namespace
}  // namespace Velmora::Mintwell

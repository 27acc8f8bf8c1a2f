/*
 * Checks named countdown timers held in milliseconds. Time reaches them as frame steps through
 * TimeElapsed and as absences through OfflineTimeElapsed, either called directly or delivered by a
 * game clock that the manager is built on. A timer that runs out stays in the manager at zero
 * until it is removed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../../Simulation/Clock/GameClockRig.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Mintwell {
namespace {

// The frames 16 + 16 + 17 take 49 ms, so 5000 becomes 4951 and a timer of exactly 49 ends at 0.
// INT64_MAX must stop at 0 without wrapping, and negative spans must not add time.
TEST(CountdownTimerManagerTest, RunsDownByFramesAndAbsenceAndRestsAtZero) {
  struct Case {
    const char* name;
    int64_t duration;
    std::vector<int64_t> frames;
    int64_t offline;
    int64_t remaining;
  };
  const Case cases[] = {
      {"three frames", 5000, {16, 16, 17}, 0, 4951},
      {"an hour away", 5000, {}, 3'600'000, 0},
      {"frames then away", 5000, {16, 16, 17}, 4951, 0},
      {"exactly used up", 49, {16, 16, 17}, 0, 0},
      {"huge absence", 5000, {}, INT64_MAX, 0},
      {"a negative span changes nothing", 5000, {-100}, -3'600'000, 5000},
  };
  for (const Case& c : cases) {
    CountdownTimerManager timers;
    timers.AddCountdownTimer("t", c.duration);
    for (const int64_t frame : c.frames) timers.TimeElapsed(frame);
    timers.OfflineTimeElapsed(c.offline);
    EXPECT_EQ(timers.GetCountdownTimerDuration("t"), c.remaining) << c.name;
    EXPECT_TRUE(timers.Contains("t")) << c.name;
  }
}

TEST(CountdownTimerManagerTest, AbsentIdsReadZeroAndAreNeverCreated) {
  CountdownTimerManager timers;
  timers.AddCountdownTimer("done", 10);
  timers.TimeElapsed(10);

  EXPECT_EQ(timers.GetCountdownTimerDuration("never"), 0);
  EXPECT_EQ(timers.GetCountdownTimerDuration("done"), 0);
  EXPECT_FALSE(timers.Contains("never"));
  EXPECT_TRUE(timers.Contains("done"));

  // Setting an unknown id creates nothing, while a timer resting at zero can be given new time.
  timers.SetCountdownTimerDuration("never", 500);
  EXPECT_FALSE(timers.Contains("never"));
  timers.SetCountdownTimerDuration("done", 500);
  EXPECT_EQ(timers.GetCountdownTimerDuration("done"), 500);

  timers.RemoveCountdownTimer("never");
  timers.RemoveCountdownTimer("done");
  EXPECT_FALSE(timers.Contains("done"));
}

TEST(CountdownTimerManagerTest, AddingAnExistingIdThrowsAndKeepsTheTimer) {
  CountdownTimerManager timers;
  timers.AddCountdownTimer("barrier_removal_stage1_floor1", 1000);
  // The value 1000 afterwards shows that the refused call did not overwrite the running timer.
  EXPECT_THROW(timers.AddCountdownTimer("barrier_removal_stage1_floor1", 9000),
               Velmora::Platform::ArgumentException);
  EXPECT_EQ(timers.GetCountdownTimerDuration("barrier_removal_stage1_floor1"), 1000);
}

TEST(CountdownTimerManagerTest, FollowsTheGameClocksFramesAndAbsences) {
  Testing::GameClockRig rig;
  CountdownTimerManager timers(*rig.clock);
  timers.AddCountdownTimer("t", 10'000);
  rig.clock->Initialize();

  rig.Steps(11);  // the first step starts the clock; ten 20 ms frames follow
  EXPECT_EQ(timers.GetCountdownTimerDuration("t"), 9800);

  // These 5 s pass with no frame and no pause, so they do not count. The 5 s inside the pause do:
  // 9800 - 5000 = 4800.
  rig.utc->Advance(Velmora::Platform::TimeSpan::FromSeconds(5));
  rig.loop.Pause(true);
  rig.utc->Advance(Velmora::Platform::TimeSpan::FromSeconds(5));
  rig.loop.Pause(false);
  EXPECT_EQ(timers.GetCountdownTimerDuration("t"), 4800);
}

}  // namespace
}  // namespace Velmora::Mintwell

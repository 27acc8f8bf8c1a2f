/*
 * Checks how the game clock turns fixed steps, pauses and absences into published records, and
 * what it leaves in its store. A test builds a rig, usually attaches a Recorder to the clock's
 * streams, calls Initialize, and then drives the rig's loop and its UTC clock by hand. The two run
 * apart: steps move simulated time only, so a date change or an absence needs UTC advanced as
 * well. A FrameStats is built from frame number, simulated time and delta, with times in
 * milliseconds; an absence fills only the delta.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameClockRig.h"
#include "Platform/Core/Log.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::DateTime;
using Velmora::Platform::TimeSpan;
using Velmora::Platform::Unit;

constexpr const char* kLast = "LAST_ONLINE_TIME";
constexpr const char* kPlayed = "ACCUMULATED_SESSION_TIME";

// Everything the clock publishes, as it comes.
struct Recorder {
  // The callbacks hold this, so a Recorder must stay where it was built. The subscriptions are
  // declared last, so the vectors exist before a callback can run and outlive the subscriptions.
  explicit Recorder(const GameTimeManager& clock)
      : frameSub(clock.frameData().Subscribe([this](const FrameStats& f) { frames.push_back(f); })),
        offlineSub(clock.offlineTime().Subscribe([this](const FrameStats& f) { absences.push_back(f); })),
        daySub(clock.newDay().Subscribe([this](const Unit&) { ++newDays; })) {}

  int64_t SumOfDeltas() const {
    int64_t sum = 0;
    for (const auto& f : frames) sum += f.FrameDelta;
    return sum;
  }

  std::vector<FrameStats> frames;
  std::vector<FrameStats> absences;
  int newDays = 0;
  Velmora::Platform::Disposable frameSub, offlineSub, daySub;
};

class GameTimeManagerTest : public ::testing::Test {
 protected:
  Velmora::Platform::LogCapture log_;
};

// The first step only sets the starting point, so four steps of 20 ms give three records, numbered
// from 2, and 60 ms of session time rather than 80.
TEST_F(GameTimeManagerTest, PublishesOneRecordPerFixedStepAfterTheFirst) {
  Testing::GameClockRig rig;
  Recorder seen(*rig.clock);  // subscribing before Initialize is allowed
  rig.clock->Initialize();

  rig.Steps(4);
  const std::vector<FrameStats> expected = {FrameStats(2, 20, 20), FrameStats(3, 40, 20),
                                            FrameStats(4, 60, 20)};
  EXPECT_EQ(seen.frames, expected);
  EXPECT_EQ(rig.clock->accumulatedSessionTime, 60);
}

TEST_F(GameTimeManagerTest, ASecondInitializeIsRefusedSoTimeIsCountedOnce) {
  Testing::GameClockRig rig;
  rig.clock->Initialize();
  EXPECT_THROW(rig.clock->Initialize(), Velmora::Platform::InvalidOperationException);
  rig.Steps(3);
  EXPECT_EQ(rig.clock->accumulatedSessionTime, 40);
}

TEST_F(GameTimeManagerTest, TimeOfStepsThatPublishNothingGoesIntoTheNextRecord) {
  Testing::GameClockRig rig(DateTime(2026, 3, 14, 12, 0, 0), nullptr, 1.0 / 60);  // frames of 16 and 17 ms
  Recorder seen(*rig.clock);
  rig.clock->Initialize();

  // Ten steps give nine records, the last at 9 x 1000 / 60 = 150 ms. The paused steps 11 to 17 add
  // none, and step 18 falls at 17 x 1000 / 60 = 283 ms, so its record carries 133 ms.
  rig.Steps(10);
  rig.clock->SetIsPaused(true);
  rig.Steps(7);
  EXPECT_EQ(seen.frames.size(), 9u);
  rig.clock->SetIsPaused(false);
  rig.Steps(5);

  ASSERT_EQ(seen.frames.size(), 14u);
  EXPECT_EQ(seen.frames[9].FrameDelta, 283 - 150);  // the seven paused steps and this one
  EXPECT_EQ(seen.SumOfDeltas(), seen.frames.back().SimTime);
  EXPECT_EQ(seen.frames.back().SimTime, 21 * 1000 / 60);
  EXPECT_EQ(rig.clock->accumulatedSessionTime, seen.frames.back().SimTime);
}

TEST_F(GameTimeManagerTest, StepsBeforeTheNextDueFrameAreSkippedWithoutLosingTime) {
  Testing::GameClockRig rig;  // frames are due every 20 ms, as the step was at construction
  Recorder seen(*rig.clock);
  rig.clock->Initialize();
  rig.loop.SetFixedDeltaTime(0.008);
  // Steps fall at 0, 8, ... 200 ms. The one at 0 publishes nothing, those at 24 to 192 give the
  // eight records, and the last one, at 200, is not due, so the session time stops at 192.
  rig.Steps(26);

  // Due at 0, then 24, 48, ... ms: every third step; the skipped ones go into the next record.
  ASSERT_EQ(seen.frames.size(), 8u);
  for (const FrameStats& frame : seen.frames) EXPECT_EQ(frame.FrameDelta, 24);
  // Skipped steps take no frame number: the frame at 0 is number 1, and the eight published ones
  // are 2 to 9.
  EXPECT_EQ(seen.frames.back().FrameNum, 9);
  EXPECT_EQ(seen.SumOfDeltas(), seen.frames.back().SimTime);
  EXPECT_EQ(rig.clock->accumulatedSessionTime, 192);
}

TEST_F(GameTimeManagerTest, APausedProviderPublishesNothing) {
  Testing::GameClockRig rig;
  Recorder seen(*rig.clock);
  rig.clock->Initialize();
  rig.provider->SetPaused(true);
  rig.Steps(10);
  EXPECT_TRUE(seen.frames.empty());
}

TEST_F(GameTimeManagerTest, NewDayOnTheFirstFrameAfterUtcMidnightOnly) {
  struct Case {
    const char* name;
    TimeSpan jump;
    int newDays;
  };
  // The jump is made from 23:59:59: two seconds reach the next date, half a second does not, and a
  // day back changes the date without counting as a new day.
  const Case cases[] = {
      {"forward over midnight", TimeSpan::FromSeconds(2), 1},
      {"forward within the day", TimeSpan::FromMilliseconds(500), 0},
      {"back over midnight", TimeSpan::FromDays(-1), 0},
  };
  for (const Case& c : cases) {
    Testing::GameClockRig rig(DateTime(2026, 3, 14, 23, 59, 59));
    Recorder seen(*rig.clock);
    rig.clock->Initialize();
    rig.Steps(3);
    rig.utc->Advance(c.jump);
    rig.Steps(1);
    EXPECT_EQ(seen.newDays, c.newDays) << c.name;
    rig.Steps(5);
    EXPECT_EQ(seen.newDays, c.newDays) << c.name;
  }
}

// Both the return from a pause and the next frame can notice the changed date, so further steps
// follow the resume to show that the day is reported once. Two days away still count as one.
TEST_F(GameTimeManagerTest, ReturningOnALaterDayIsOneNewDayNotOnePerStream) {
  struct Case {
    const char* name;
    TimeSpan away;
    int newDays;
  };
  const Case cases[] = {
      {"back after midnight", TimeSpan::FromMinutes(2), 1},
      {"back the same day", TimeSpan::FromSeconds(30), 0},
      {"back two days later", TimeSpan::FromDays(2), 1},
  };
  for (const Case& c : cases) {
    Testing::GameClockRig rig(DateTime(2026, 3, 14, 23, 59, 0));
    Recorder seen(*rig.clock);
    rig.clock->Initialize();
    rig.Steps(5);
    rig.loop.Pause(true);
    rig.utc->Advance(c.away);
    rig.loop.Pause(false);
    rig.Steps(5);
    EXPECT_EQ(seen.newDays, c.newDays) << c.name;
  }
}

TEST_F(GameTimeManagerTest, FirstRunHasNoAbsenceAndWritesTheStoreAtOnce) {
  Testing::GameClockRig rig;
  Recorder seen(*rig.clock);
  rig.clock->Initialize();
  rig.clock->HandleOfflineTimeElapsed();

  EXPECT_EQ(seen.absences, std::vector<FrameStats>{FrameStats(0, 0, 0)});
  EXPECT_EQ(seen.newDays, 0);
  EXPECT_EQ(rig.stores->names, std::vector<std::string>{"GameTime"});
  const auto& file = rig.stores->files["GameTime"];
  EXPECT_EQ(file.at(kLast), rig.utc->UtcNow().ToBinary());
  EXPECT_EQ(file.at(kPlayed), 0);
}

TEST_F(GameTimeManagerTest, AbsenceIsTheTimeSinceTheLastWriteAndNeverNegative) {
  struct Case {
    const char* name;
    TimeSpan away;
    int64_t offlineMs;
    int newDays;
  };
  // Pausing writes the store, so the absence runs from the pause to the resume. 9,999 ticks are
  // one short of the 10,000 in a millisecond and are cut to 0; a clock set back gives 0 rather
  // than a negative length.
  const Case cases[] = {
      {"ninety minutes", TimeSpan::FromMinutes(90), 5'400'000, 0},
      {"into the next day", TimeSpan::FromHours(13), 46'800'000, 1},
      {"three days", TimeSpan::FromDays(3), 259'200'000, 1},
      {"below a millisecond", TimeSpan::FromTicks(9'999), 0, 0},
      {"clock set back an hour", TimeSpan::FromHours(-1), 0, 0},
      {"clock set back a day", TimeSpan::FromDays(-1), 0, 0},
  };
  for (const Case& c : cases) {
    Testing::GameClockRig rig;
    rig.clock->Initialize();
    rig.loop.Pause(true);
    Recorder seen(*rig.clock);
    rig.utc->Advance(c.away);
    rig.loop.Pause(false);
    EXPECT_EQ(seen.absences, std::vector<FrameStats>{FrameStats(0, 0, c.offlineMs)}) << c.name;
    EXPECT_EQ(seen.newDays, c.newDays) << c.name;
    // The stored time follows the clock even when it went back, so the next absence is measured
    // from the new time.
    EXPECT_EQ(rig.stores->files["GameTime"].at(kLast), rig.utc->UtcNow().ToBinary()) << c.name;
  }
}

TEST_F(GameTimeManagerTest, PauseAndQuitWriteTheStore) {
  Testing::GameClockRig rig;
  rig.clock->Initialize();
  rig.Steps(6);
  rig.loop.Pause(true);
  EXPECT_EQ(rig.stores->commits, 1);
  EXPECT_EQ(rig.stores->files["GameTime"].at(kPlayed), 100);

  rig.loop.Pause(false);
  rig.Steps(5);
  rig.utc->Advance(TimeSpan::FromMinutes(1));
  rig.loop.Quit();
  // Resuming writes as well, which makes three commits: pause, resume and quit. Initialize on its
  // own commits nothing, or the count after the pause would have been 2.
  EXPECT_EQ(rig.stores->commits, 3);
  EXPECT_EQ(rig.stores->files["GameTime"].at(kPlayed), 200);
  EXPECT_EQ(rig.stores->files["GameTime"].at(kLast), rig.utc->UtcNow().ToBinary());
}

TEST_F(GameTimeManagerTest, PlayTimeSurvivesARestart) {
  auto stores = std::make_shared<Testing::MemoryGameTimeStores>();
  {
    // The first rig is gone before the second is built, so the shared stores are all that carries
    // over. Eleven steps leave 200 ms in them.
    Testing::GameClockRig first(DateTime(2026, 3, 14, 12, 0, 0), stores);
    first.clock->Initialize();
    first.Steps(11);
    first.loop.Quit();
  }
  Testing::GameClockRig second(DateTime(2026, 3, 14, 12, 30, 0), stores);
  Recorder seen(*second.clock);
  second.clock->Initialize();
  EXPECT_EQ(second.clock->accumulatedSessionTime, 200);
  second.clock->HandleOfflineTimeElapsed();
  EXPECT_EQ(seen.absences, std::vector<FrameStats>{FrameStats(0, 0, 30 * 60'000)});
  second.Steps(2);
  EXPECT_EQ(second.clock->accumulatedSessionTime, 220);
}

TEST_F(GameTimeManagerTest, UnreadableStoredValuesCountAsAbsent) {
  auto stores = std::make_shared<Testing::MemoryGameTimeStores>();
  stores->files["GameTime"] = {{kLast, 12345}, {kPlayed, 999}};
  // Both values are present but marked unreadable, so neither the 999 ms of play time nor an
  // absence measured from 12345 may show up.
  stores->unreadable = {kLast, kPlayed};
  Testing::GameClockRig rig(DateTime(2026, 3, 14, 12, 0, 0), stores);
  Recorder seen(*rig.clock);
  rig.clock->Initialize();
  rig.clock->HandleOfflineTimeElapsed();

  EXPECT_EQ(rig.clock->accumulatedSessionTime, 0);
  EXPECT_EQ(seen.absences, std::vector<FrameStats>{FrameStats(0, 0, 0)});
  EXPECT_TRUE(log_.Contains("LAST_ONLINE_TIME could not be read"));
}

}  // namespace
}  // namespace Velmora::Mintwell

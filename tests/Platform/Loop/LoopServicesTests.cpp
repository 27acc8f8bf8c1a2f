/*
 * Checks what surrounds a plain frame: pause and quit, event streams, the main-thread dispatcher,
 * the scheduler, the clock-driven driver and the current-loop pointer. Most tests share a fixture
 * with a log capture, a loop and a headless driver, because exceptions thrown by callbacks end up
 * in the log instead of reaching the test. Work from other threads is posted to the dispatcher and
 * runs when the main thread next runs a frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Loop/RealtimeDriver.h"
#include "Platform/Reactive/Timer.h"

using namespace Velmora::Platform;

namespace {

// The driver holds on to the loop, so the loop must be declared before it. The log capture is
// built first and destroyed last, which covers the loop's whole life.
class LoopTest : public testing::Test {
 protected:
  LogCapture log_;
  GameLoop loop_;
  HeadlessDriver driver_{loop_};
};

TEST_F(LoopTest, PauseStopsFramesAndIsHeardOnChangesOnly) {
  std::vector<std::string> heard;
  auto callback = loop_.SubscribePause([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
  auto stream =
      loop_.OnApplicationPause().Subscribe([&](const bool& paused) { heard.push_back(paused ? "P" : "R"); });
  int updates = 0;
  auto update = loop_.EveryUpdate().Subscribe([&](const Unit&) { ++updates; });

  loop_.Pause(true);
  loop_.Pause(true);
  driver_.RunFrames(5);
  // Steps asked for directly are held back by a pause just as frames are.
  driver_.RunFixedSteps(5);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(loop_.FrameCount(), 0);
  EXPECT_EQ(loop_.FixedStepCount(), 0);
  loop_.Pause(false);
  driver_.RunFrames(1);
  EXPECT_EQ(updates, 1);
  // The repeated Pause(true) is silent. For each real change the plain callback is heard before
  // the stream.
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "P", "resume", "R"}));
}

TEST_F(LoopTest, QuitIsHeardOnceAndEndsTheFrames) {
  int quits = 0;
  auto callback = loop_.SubscribeQuit([&] { ++quits; });
  auto stream = loop_.OnApplicationQuit().Subscribe([&](const Unit&) { ++quits; });
  bool pauseHeard = false;
  auto pause = loop_.SubscribePause([&](bool) { pauseHeard = true; });
  loop_.Quit();
  loop_.Quit();
  loop_.Pause(true);
  driver_.RunFrames(3);
  // Two means one call for the callback and one for the stream, although Quit was called twice.
  EXPECT_EQ(quits, 2);
  EXPECT_FALSE(pauseHeard);
  EXPECT_EQ(loop_.FrameCount(), 0);
}

TEST_F(LoopTest, QuitDuringAFixedStepEndsTheRemainingSteps) {
  int steps = 0;
  auto fixed = loop_.SubscribeFixedUpdate([&] {
    if (++steps == 2) loop_.Quit();
  });
  // A frame of 0.1 s holds more than two steps at the default length, so the count stops at 2
  // because of the quit.
  driver_.RunFrames(1, 0.1);
  EXPECT_EQ(steps, 2);
}

TEST_F(LoopTest, ThrowingCallbackIsLoggedAndTheOthersRun) {
  int after = 0;
  auto bad = loop_.SubscribeUpdate([] { throw std::runtime_error("view exploded"); });
  auto good = loop_.SubscribeUpdate([&] { ++after; });
  driver_.RunFrames(2);
  EXPECT_EQ(after, 2);
  // One entry per frame: a callback that throws stays subscribed and is called again in the next
  // frame. The prefix names the phase it ran in.
  EXPECT_EQ(log_.Messages(LogLevel::Exception),
            (std::vector<std::string>{"Update: view exploded", "Update: view exploded"}));
}

TEST_F(LoopTest, StreamSubscriptionsEndWithTheirHandle) {
  std::vector<std::string> calls;
  auto fixed = loop_.EveryFixedUpdate().Subscribe([&](const Unit&) { calls.push_back("fixed"); });
  auto late = loop_.EveryLateUpdate().Subscribe([&](const Unit&) { calls.push_back("late"); });
  driver_.RunFrames(1);
  fixed.Dispose();
  late.Dispose();
  driver_.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "late"}));
}

TEST_F(LoopTest, HandlesOutliveTheLoop) {
  // The optional lets the test destroy the loop at a chosen point while the handle and the stream
  // stay alive. Using either afterwards must not reach into the destroyed loop.
  std::optional<GameLoop> inner(std::in_place);
  auto update = inner->SubscribeUpdate([] {});
  auto stream = inner->EveryUpdate();
  inner.reset();
  update.Dispose();
  EXPECT_NO_THROW(stream.Subscribe([](const Unit&) {}));
}

TEST_F(LoopTest, PostedActionsRunOnTheMainThreadAtTheNextFrame) {
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread worker([&] {
    EXPECT_FALSE(loop_.Dispatcher().IsMainThread());
    loop_.Dispatcher().Post([&] {
      ranOn = std::this_thread::get_id();
      order.push_back(1);
    });
    loop_.Dispatcher().RunOnMainThread([&] { order.push_back(2); });  // queued: not the main thread
  });
  // Joining before the next post fixes the order: the worker's 1 and 2 are queued ahead of 3.
  worker.join();
  loop_.Dispatcher().Post([&] {
    order.push_back(3);
    loop_.Dispatcher().Post([&] { order.push_back(5); });  // waits for the next drain
  });
  // On the main thread this runs inside the call, so 0 lands in the list first although it is
  // requested last.
  loop_.Dispatcher().RunOnMainThread([&] { order.push_back(0); });  // at once
  EXPECT_EQ(order, std::vector<int>{0});
  driver_.RunFrames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ranOn, mainThread);
  driver_.RunFrames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 5}));
}

TEST_F(LoopTest, RunFramesUntilWaitsForAPostFromAnotherThreadAndGivesUpWithoutOne) {
  bool ran = false;
  // The flag needs no atomic: the worker merely queues the action, and both the write and the
  // check happen on the thread that runs the frames.
  std::thread worker([&] { loop_.Dispatcher().Post([&] { ran = true; }); });
  EXPECT_TRUE(driver_.RunFramesUntil([&] { return ran; }));
  worker.join();
  const auto frames = loop_.FrameCount();
  EXPECT_FALSE(driver_.RunFramesUntil([] { return false; }, std::chrono::milliseconds(1)));
  EXPECT_EQ(loop_.FrameCount(), frames);  // nothing was queued, so no frame ran
}

TEST_F(LoopTest, FramesFromAnotherThreadOrInsideAFrameAreRefused) {
  // The exception has to be checked inside the worker, because one that escapes a thread's
  // function ends the program.
  std::thread other([&] { EXPECT_THROW(loop_.Frame(0.02), InvalidOperationException); });
  other.join();
  EXPECT_EQ(loop_.FrameCount(), 0);

  // Both nested calls throw inside a callback, so the loop logs them and finishes the outer frame.
  // That gives two log entries but one frame and one step.
  auto nested = loop_.SubscribeUpdate([&] { loop_.Frame(0.02); });
  auto nestedStep = loop_.SubscribeFixedUpdate([&] { loop_.AdvanceFixedStep(); });
  driver_.RunFrames(1);
  EXPECT_EQ(loop_.FrameCount(), 1);
  EXPECT_EQ(loop_.FixedStepCount(), 1);
  EXPECT_EQ(log_.Messages(LogLevel::Exception).size(), 2u);
  EXPECT_TRUE(log_.Contains("A frame cannot start inside another frame"));
}

TEST_F(LoopTest, SchedulerRunsTimersOnGameTimeInDueOrder) {
  std::vector<std::string> fired;
  auto late = loop_.Scheduler().Schedule(0.06, [&] { fired.push_back("late"); });
  auto early = loop_.Scheduler().Schedule(0.03, [&] { fired.push_back("early"); });
  auto sameA = loop_.Scheduler().Schedule(0.06, [&] { fired.push_back("sameA"); });
  auto cancelled = loop_.Scheduler().Schedule(0.02, [&] { fired.push_back("cancelled"); });
  // The handle lives outside the callback because a Disposable ends its subscription when
  // destroyed. A local one would cancel the chained timer as soon as the callback returned.
  Disposable chained;
  auto chain = loop_.Scheduler().Schedule(0.02, [&] {
    fired.push_back("chain");
    chained = loop_.Scheduler().Schedule(0.0, [&] { fired.push_back("chained"); });
  });
  cancelled.Dispose();
  loop_.SetTimeScale(0.5);
  // At half speed each 0.04 s frame adds 0.02 of game time. The first reaches the chain timer at
  // 0.02, and its follow-up with no delay still comes before the one due at 0.03.
  driver_.RunFrames(2, 0.04);  // game time 0.04
  EXPECT_EQ(fired, (std::vector<std::string>{"chain", "chained", "early"}));
  fired.clear();
  driver_.RunFrames(1, 0.04);  // 0.06
  // Both were due at 0.06, and timers due together fire in the order they were scheduled.
  EXPECT_EQ(fired, (std::vector<std::string>{"late", "sameA"}));
  EXPECT_EQ(loop_.Scheduler().PendingCount(), 0u);
}

TEST_F(LoopTest, IntervalTicksOnGameTime) {
  std::vector<std::int64_t> frames;
  auto ticks = Interval(0.1, loop_.Scheduler()).Subscribe([&](const std::int64_t&) {
    frames.push_back(loop_.FrameCount());
  });
  driver_.RunFrames(15);
  loop_.SetTimeScale(0.5);
  driver_.RunFrames(10);
  // A default frame is 0.02 s, so 0.1 s passes every 5 frames. At half speed a frame adds 0.01, so
  // the next tick needs ten more frames, from 15 to 25.
  EXPECT_EQ(frames, (std::vector<std::int64_t>{5, 10, 15, 25}));
}

TEST(RealtimeDriver, FramesFollowTheClockWithPausesAndStallsLeftOut) {
  GameLoop loop;
  std::chrono::nanoseconds now{0};
  // The driver reads time through this function, so the test moves the clock by adding to a
  // variable and never sleeps.
  RealtimeDriver driver(loop, [&] { return now; });
  std::vector<double> deltas;
  auto update = loop.SubscribeUpdate([&] { deltas.push_back(loop.UnscaledDeltaTime()); });

  EXPECT_TRUE(driver.Step());  // the first frame has no previous one
  now += std::chrono::milliseconds(16);
  driver.Step();
  loop.Pause(true);
  now += std::chrono::seconds(30);
  driver.Step();
  loop.Pause(false);
  now += std::chrono::seconds(30);  // resumed: measuring starts again here
  driver.Step();
  now += std::chrono::milliseconds(20);
  driver.Step();
  now += std::chrono::seconds(5);  // a stall
  driver.Step();
  loop.Quit();
  EXPECT_FALSE(driver.Step());

  // Seven steps give five frames: the paused step and the one after Quit run none. The first step
  // after the pause reports 0 instead of the 60 s that went by, and the stall of 5 s is cut to the
  // maximum.
  ASSERT_EQ(deltas.size(), 5u);
  EXPECT_DOUBLE_EQ(deltas[0], 0.0);
  EXPECT_DOUBLE_EQ(deltas[1], 0.016);
  EXPECT_DOUBLE_EQ(deltas[2], 0.0);
  EXPECT_DOUBLE_EQ(deltas[3], 0.020);
  EXPECT_DOUBLE_EQ(deltas[4], RealtimeDriver::DefaultMaximumDeltaTime);
}

TEST(GameLoopCurrent, NewestLoopIsCurrentUntilDestroyed) {
  // This holds only while no other loop is alive in the process. As inner loops are destroyed, the
  // pointer goes back to the one created before.
  EXPECT_EQ(GameLoop::Current(), nullptr);
  {
    GameLoop outer;
    EXPECT_EQ(GameLoop::Current(), &outer);
    {
      GameLoop inner;
      EXPECT_EQ(GameLoop::Current(), &inner);
    }
    EXPECT_EQ(GameLoop::Current(), &outer);
  }
  EXPECT_EQ(GameLoop::Current(), nullptr);
}

}  // namespace

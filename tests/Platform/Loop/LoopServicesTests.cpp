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

class LoopTest : public testing::Test {
 protected:
  LogCapture log;
  GameLoop loop;
  HeadlessDriver driver{loop};
};

TEST_F(LoopTest, PauseStopsFramesAndIsHeardOnChangesOnly) {
  std::vector<std::string> heard;
  auto callback = loop.SubscribePause([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
  auto stream =
      loop.OnApplicationPause().Subscribe([&](const bool& paused) { heard.push_back(paused ? "P" : "R"); });
  int updates = 0;
  auto update = loop.EveryUpdate().Subscribe([&](const Unit&) { ++updates; });

  loop.Pause(true);
  loop.Pause(true);
  driver.RunFrames(5);
  driver.RunFixedSteps(5);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(loop.FrameCount(), 0);
  EXPECT_EQ(loop.FixedStepCount(), 0);
  loop.Pause(false);
  driver.RunFrames(1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "P", "resume", "R"}));
}

TEST_F(LoopTest, QuitIsHeardOnceAndEndsTheFrames) {
  int quits = 0;
  auto callback = loop.SubscribeQuit([&] { ++quits; });
  auto stream = loop.OnApplicationQuit().Subscribe([&](const Unit&) { ++quits; });
  bool pauseHeard = false;
  auto pause = loop.SubscribePause([&](bool) { pauseHeard = true; });
  loop.Quit();
  loop.Quit();
  loop.Pause(true);
  driver.RunFrames(3);
  EXPECT_EQ(quits, 2);
  EXPECT_FALSE(pauseHeard);
  EXPECT_EQ(loop.FrameCount(), 0);
}

TEST_F(LoopTest, QuitDuringAFixedStepEndsTheRemainingSteps) {
  int steps = 0;
  auto fixed = loop.SubscribeFixedUpdate([&] {
    if (++steps == 2) loop.Quit();
  });
  driver.RunFrames(1, 0.1);
  EXPECT_EQ(steps, 2);
}

TEST_F(LoopTest, ThrowingCallbackIsLoggedAndTheOthersRun) {
  int after = 0;
  auto bad = loop.SubscribeUpdate([] { throw std::runtime_error("view exploded"); });
  auto good = loop.SubscribeUpdate([&] { ++after; });
  driver.RunFrames(2);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(log.Messages(LogLevel::Exception),
            (std::vector<std::string>{"Update: view exploded", "Update: view exploded"}));
}

TEST_F(LoopTest, StreamSubscriptionsEndWithTheirHandle) {
  std::vector<std::string> calls;
  auto fixed = loop.EveryFixedUpdate().Subscribe([&](const Unit&) { calls.push_back("fixed"); });
  auto late = loop.EveryLateUpdate().Subscribe([&](const Unit&) { calls.push_back("late"); });
  driver.RunFrames(1);
  fixed.Dispose();
  late.Dispose();
  driver.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "late"}));
}

TEST_F(LoopTest, HandlesOutliveTheLoop) {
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
    EXPECT_FALSE(loop.Dispatcher().IsMainThread());
    loop.Dispatcher().Post([&] {
      ranOn = std::this_thread::get_id();
      order.push_back(1);
    });
    loop.Dispatcher().RunOnMainThread([&] { order.push_back(2); });  // queued: not the main thread
  });
  worker.join();
  loop.Dispatcher().Post([&] {
    order.push_back(3);
    loop.Dispatcher().Post([&] { order.push_back(5); });  // waits for the next drain
  });
  loop.Dispatcher().RunOnMainThread([&] { order.push_back(0); });  // at once
  EXPECT_EQ(order, std::vector<int>{0});
  driver.RunFrames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ranOn, mainThread);
  driver.RunFrames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 5}));
}

TEST_F(LoopTest, FramesFromAnotherThreadOrInsideAFrameAreRefused) {
  std::thread other([&] { EXPECT_THROW(loop.Frame(0.02), InvalidOperationException); });
  other.join();
  EXPECT_EQ(loop.FrameCount(), 0);

  auto nested = loop.SubscribeUpdate([&] { loop.Frame(0.02); });
  auto nestedStep = loop.SubscribeFixedUpdate([&] { loop.AdvanceFixedStep(); });
  driver.RunFrames(1);
  EXPECT_EQ(loop.FrameCount(), 1);
  EXPECT_EQ(loop.FixedStepCount(), 1);
  EXPECT_EQ(log.Messages(LogLevel::Exception).size(), 2u);
  EXPECT_TRUE(log.Contains("A frame cannot start inside another frame"));
}

TEST_F(LoopTest, SchedulerRunsTimersOnGameTimeInDueOrder) {
  std::vector<std::string> fired;
  auto late = loop.Scheduler().Schedule(0.06, [&] { fired.push_back("late"); });
  auto early = loop.Scheduler().Schedule(0.03, [&] { fired.push_back("early"); });
  auto sameA = loop.Scheduler().Schedule(0.06, [&] { fired.push_back("sameA"); });
  auto cancelled = loop.Scheduler().Schedule(0.02, [&] { fired.push_back("cancelled"); });
  Disposable chained;
  auto chain = loop.Scheduler().Schedule(0.02, [&] {
    fired.push_back("chain");
    chained = loop.Scheduler().Schedule(0.0, [&] { fired.push_back("chained"); });
  });
  cancelled.Dispose();
  loop.SetTimeScale(0.5);
  driver.RunFrames(2, 0.04);  // game time 0.04
  EXPECT_EQ(fired, (std::vector<std::string>{"chain", "chained", "early"}));
  fired.clear();
  driver.RunFrames(1, 0.04);  // 0.06
  EXPECT_EQ(fired, (std::vector<std::string>{"late", "sameA"}));
  EXPECT_EQ(loop.Scheduler().PendingCount(), 0u);
}

TEST_F(LoopTest, IntervalTicksOnGameTime) {
  std::vector<std::int64_t> frames;
  auto ticks = Interval(0.1, loop.Scheduler()).Subscribe([&](const std::int64_t&) {
    frames.push_back(loop.FrameCount());
  });
  driver.RunFrames(15);
  loop.SetTimeScale(0.5);
  driver.RunFrames(10);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{5, 10, 15, 25}));
}

TEST(RealtimeDriver, FramesFollowTheClockWithPausesAndStallsLeftOut) {
  GameLoop loop;
  std::chrono::nanoseconds now{0};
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

  ASSERT_EQ(deltas.size(), 5u);
  EXPECT_DOUBLE_EQ(deltas[0], 0.0);
  EXPECT_DOUBLE_EQ(deltas[1], 0.016);
  EXPECT_DOUBLE_EQ(deltas[2], 0.0);
  EXPECT_DOUBLE_EQ(deltas[3], 0.020);
  EXPECT_DOUBLE_EQ(deltas[4], RealtimeDriver::DefaultMaximumDeltaTime);
}

TEST(GameLoopCurrent, NewestLoopIsCurrentUntilDestroyed) {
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

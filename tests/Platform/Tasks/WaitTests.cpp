/*
 * Checks in which frame each kind of wait ends, be it a frame yield, a delay in game or real time,
 * or a condition, and how waits end when cancelled or when the loop shuts down. Waits are not
 * passed a loop; one has to exist when they start. Small wrapper coroutines turn a wait's end into
 * a value to compare, either the loop's frame count or a word for done or cancelled.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Tasks/RunOnWorker.h"
#include "Platform/Tasks/Waits.h"

using namespace Velmora::Platform;

namespace {

class WaitTest : public testing::Test {
 protected:
  LogCapture log_;
  GameLoop loop_;
  HeadlessDriver driver_{loop_};
};

Task<void> TwoFrames(std::string name, std::vector<std::string>& trace) {
  trace.push_back(name + "0");
  co_await NextFrame();
  trace.push_back(name + "1");
  co_await NextFrame();
  trace.push_back(name + "2");
}

TEST_F(WaitTest, FrameYieldsResumeInOrderBeforeUpdate) {
  std::vector<std::string> trace;
  auto update = loop_.SubscribeUpdate([&] { trace.push_back("update"); });
  // Each runs to its first yield inside the call, so the "0" entries are there before any frame.
  auto a = TwoFrames("a", trace);
  auto b = TwoFrames("b", trace);
  auto c = TwoFrames("c", trace);
  driver_.RunFrames(1);
  // A yield taken while resuming waits for the next frame, so each frame resumes each task once.
  EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0", "c0", "a1", "b1", "c1", "update"}));
  trace.clear();
  driver_.RunFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"a2", "b2", "c2", "update", "update"}));
}

// Turns the end of a wait into the number of the frame that resumed it; a wait that throws fails
// this task instead.
Task<std::int64_t> FrameWhenDone(Task<void> wait, const GameLoop& loop) {
  co_await wait;
  co_return loop.FrameCount();
}

struct DelayCase {
  const char* name;
  double timeScale;
  bool realtime;
  std::int64_t milliseconds;
  std::optional<std::int64_t> endFrame;  // with frames of 20 ms; nothing: still waiting after 100
};

class DelayEnds : public testing::TestWithParam<DelayCase> {};

TEST_P(DelayEnds, InTheFrameItsClockReaches) {
  const auto& c = GetParam();
  GameLoop loop;
  loop.SetTimeScale(c.timeScale);
  auto wait = c.realtime ? DelayRealtime(c.milliseconds) : Delay(c.milliseconds);
  auto frame = FrameWhenDone(std::move(wait), loop);
  HeadlessDriver driver(loop);
  // Each frame passes 0.02 s, so a 100 ms delay ends in frame 5. At half speed a frame counts for
  // 10 ms and it ends in frame 10; 30 ms is reached in frame 2. With a stopped game clock the wait
  // would not end, hence the limit of 100.
  for (int i = 0; i < 100 && !frame.IsCompleted(); ++i) driver.RunFrames(1, 0.02);
  if (c.endFrame) {
    ASSERT_TRUE(frame.IsCompleted());
    EXPECT_EQ(frame.Result(), *c.endFrame);
  } else {
    EXPECT_FALSE(frame.IsCompleted());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayEnds,
                         testing::Values(DelayCase{"GameTime", 1.0, false, 100, 5},
                                         DelayCase{"GameTimeHalfSpeed", 0.5, false, 100, 10},
                                         DelayCase{"GameTimeStopped", 0.0, false, 100, std::nullopt},
                                         DelayCase{"RealtimeIgnoresScale", 0.5, true, 100, 5},
                                         DelayCase{"RealtimeWhileStopped", 0.0, true, 100, 5},
                                         DelayCase{"ZeroEndsNextFrame", 1.0, false, 0, 1},
                                         DelayCase{"ZeroEndsNextFrameEvenStopped", 0.0, false, 0, 1},
                                         DelayCase{"PartialFrameRoundsUp", 1.0, false, 30, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitTest, NegativeDelayFailsTheTask) {
  // The call itself does not throw; the error is held in the task, which ends without a frame.
  auto task = Delay(-1);
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), ArgumentOutOfRangeException);
}

TEST_F(WaitTest, WaitUntilChecksAtOnceThenEachFrame) {
  int checks = 0;
  auto already = WaitUntil([&] { return ++checks > 0; });
  EXPECT_TRUE(already.IsCompleted());
  EXPECT_EQ(checks, 1);

  bool open = false;
  auto gate = FrameWhenDone(WaitUntil([&] { return open; }), loop_);
  driver_.RunFrames(3);
  EXPECT_FALSE(gate.IsCompleted());
  // Opened after frame 3, so the check in frame 4 is the first to see it.
  open = true;
  driver_.RunFrames(1);
  EXPECT_EQ(gate.Result(), 4);
}

TEST_F(WaitTest, ConditionThatThrowsFailsTheWait) {
  int frame = 0;
  auto task = WaitUntil([&]() -> bool {
    // Counts checks, not frames: the first is made inside the call, so the second and its throw
    // come in frame 1.
    if (++frame == 2) throw std::runtime_error("sensor broke");
    return false;
  });
  driver_.RunFrames(2);
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

// Only cancellation becomes a word; other exceptions pass on and fail this task.
Task<std::string> Outcome(Task<void> wait) {
  try {
    co_await wait;
    co_return "done";
  } catch (const OperationCanceledException&) {
    co_return "canceled";
  }
}

TEST_F(WaitTest, CancelledWaitsThrowIntoTheAwaiter) {
  CancellationTokenSource before;
  before.Cancel();
  auto early = Outcome(Delay(1000, before.Token()));
  EXPECT_EQ(early.Result(), "canceled");  // never suspended

  // One source cancels three kinds of wait at once; the fourth has no token and must run on to its
  // end.
  CancellationTokenSource during;
  auto delay = Outcome(Delay(1000, during.Token()));
  auto frame = Outcome(NextFrame(during.Token()));
  auto condition = Outcome(WaitUntil([] { return false; }, during.Token()));
  auto untouched = Outcome(Delay(40));
  during.Cancel();
  EXPECT_FALSE(delay.IsCompleted());  // noticed at the next check, on the main thread
  driver_.RunFrames(1);
  EXPECT_EQ(delay.Result(), "canceled");
  EXPECT_EQ(frame.Result(), "canceled");
  EXPECT_EQ(condition.Result(), "canceled");
  driver_.RunFrames(1);
  EXPECT_EQ(untouched.Result(), "done");
  EXPECT_TRUE(log_.Messages(LogLevel::Exception).empty());
}

Task<void> WaitAgainAfterCancel() {
  try {
    // Ended by the loop's destruction; swallowing that lets the coroutine try another wait while
    // the loop is going down.
    co_await NextFrame();
  } catch (const OperationCanceledException&) {
  }
  co_await NextFrame();  // refused at once while the loop shuts down
}

TEST(Waits, LoopDestroyedEndsPendingWaitsAsCancelled) {
  LogCapture log;
  std::optional<GameLoop> loop(std::in_place);
  auto held = Outcome(Delay(60'000));
  Forget(WaitUntil([] { return false; }));  // freed by the shutdown, or ASan reports a leak
  auto second = Outcome(WaitAgainAfterCancel());
  loop.reset();
  EXPECT_EQ(held.Result(), "canceled");
  EXPECT_EQ(second.Result(), "canceled");
  EXPECT_TRUE(log.Messages(LogLevel::Exception).empty());
}

// The work of an owner that ends before the loop: shut down first, its waits and worker jobs end
// while the owner still lives, and what the owner's end starts ends at once.
TEST(Waits, AShutdownEndsPendingWorkBeforeTheLoopGoes) {
  LogCapture log;
  GameLoop loop;
  auto waiting = Outcome(Delay(60'000));
  auto working = RunOnWorker([] { return 1; });
  // Fails the test if the Frame() call after the shutdown still runs updates.
  auto update = loop.SubscribeUpdate([] { ADD_FAILURE() << "no frame runs after the shutdown"; });
  loop.Shutdown();
  EXPECT_EQ(waiting.Result(), "canceled");
  ASSERT_TRUE(working.IsCompleted()) << "the worker's job was joined and its result handed over";
  EXPECT_EQ(working.Result(), 1);
  // Started after the shutdown, so it ends as cancelled inside the call instead of waiting for a
  // frame.
  auto later = Outcome(NextFrame());
  EXPECT_EQ(later.Result(), "canceled");
  loop.Frame(0.02);
  loop.Shutdown();  // once is enough
  EXPECT_TRUE(log.Messages(LogLevel::Exception).empty());
}

TEST(Waits, WithoutALoopTheWaitFails) {
  // The test means something only with no loop alive, so it first checks that none was left behind
  // by another test.
  ASSERT_EQ(GameLoop::Current(), nullptr);
  auto task = NextFrame();
  EXPECT_THROW(task.Result(), InvalidOperationException);
}

}  // namespace

/*
 * Checks how the game loop turns frame lengths into fixed steps, scaled time and callbacks in a
 * set order. Tests pass the frame length in themselves, directly or through a headless driver, so
 * results don't depend on the machine's clock. The later tests change the subscriber list while it
 * is being walked and check when a callback and its captures are released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"

using namespace Velmora::Platform;

namespace {

// Expected steps are the whole number of fixedDelta lengths in frames x frameSeconds x timeScale.
// Time that doesn't fill a step carries over to the next frame.
struct FixedStepCase {
  const char* name;
  double fixedDelta;
  double timeScale;
  int frames;
  double frameSeconds;
  long expectedSteps;
};

class FixedStepsPerFrame : public testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepsPerFrame, RunsAsManyStepsAsTheGameTimeHolds) {
  const auto& c = GetParam();
  GameLoop loop(c.fixedDelta);
  loop.SetTimeScale(c.timeScale);
  long steps = 0;
  auto sub = loop.SubscribeFixedUpdate([&] { ++steps; });
  HeadlessDriver(loop).RunFrames(c.frames, c.frameSeconds);
  EXPECT_EQ(steps, c.expectedSteps);
  EXPECT_EQ(loop.FixedStepCount(), c.expectedSteps);
  // Game time may be a sum of many rounded frame lengths, so fixed time is allowed to lead it by a
  // rounding error, not by a step.
  EXPECT_LE(loop.FixedTime(), loop.Time() + 1e-9);
}

// LongFramesRunSeveral shows the carry: the first 0.05 s frame runs 2 steps and leaves 0.01, and
// the second has 0.06 to spend and runs 3, making 5. ShortFramesSkipSome gathers 0.03 s, which
// holds one step of 0.02.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepsPerFrame,
                         testing::Values(FixedStepCase{"OnePerFrame", 0.02, 1.0, 50, 0.02, 50},
                                         FixedStepCase{"SixtiethsSumToWholeSteps", 1.0 / 60.0, 1.0, 600,
                                                       1.0 / 60.0, 600},
                                         FixedStepCase{"LongFramesRunSeveral", 0.02, 1.0, 2, 0.05, 5},
                                         FixedStepCase{"ShortFramesSkipSome", 0.02, 1.0, 3, 0.01, 1},
                                         FixedStepCase{"HalfSpeedHalvesSteps", 0.02, 0.5, 100, 0.02, 50},
                                         FixedStepCase{"DoubleSpeedDoublesSteps", 0.02, 2.0, 10, 0.02, 20},
                                         FixedStepCase{"StoppedTimeRunsNone", 0.02, 0.0, 100, 0.02, 0},
                                         FixedStepCase{"ZeroLengthFrames", 0.02, 1.0, 10, 0.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameLoop, FixedTimeIsStepCountTimesLengthWithoutDrift) {
  GameLoop loop(0.02);
  HeadlessDriver driver(loop);
  driver.RunFixedSteps(1'000'000);
  // Exact equality is intended. Adding 0.02 a million times would gather rounding error, while one
  // multiplication of count by length doesn't.
  EXPECT_EQ(loop.FixedTime(), 1'000'000 * 0.02);
  EXPECT_DOUBLE_EQ(loop.FixedTime(), 20000.0);

  // Changing the length keeps the time reached and counts on from there.
  loop.SetFixedDeltaTime(0.05);
  // Four steps of 0.05 add 0.2 to the 20000 already reached. Multiplying the whole count by the
  // new length would jump to 50000.2.
  driver.RunFixedSteps(4);
  EXPECT_DOUBLE_EQ(loop.FixedTime(), 20000.2);
  EXPECT_EQ(loop.FixedStepCount(), 1'000'004);
}

TEST(GameLoop, TimeScaleMovesGameTimeButNotRealTime) {
  GameLoop loop;
  loop.SetTimeScale(0.25);
  // Eight frames of 0.5 s make 4 s of real time and, at a quarter speed, 1 s of game time in
  // deltas of 0.125. These values are exact in binary.
  HeadlessDriver(loop).RunFrames(8, 0.5);
  EXPECT_EQ(loop.FrameCount(), 8);
  EXPECT_DOUBLE_EQ(loop.Time(), 1.0);
  EXPECT_DOUBLE_EQ(loop.DeltaTime(), 0.125);
  EXPECT_DOUBLE_EQ(loop.UnscaledDeltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(loop.RealtimeSinceStartup(), 4.0);
}

TEST(GameLoop, RejectsBadLengthsAndScales) {
  GameLoop loop;
  EXPECT_THROW(loop.SetFixedDeltaTime(0.0), ArgumentOutOfRangeException);
  // NaN compares false with everything, so a plain "not above zero is bad" test has to be written
  // with care to catch it.
  EXPECT_THROW(loop.SetFixedDeltaTime(std::nan("")), ArgumentOutOfRangeException);
  EXPECT_THROW(loop.SetTimeScale(-1.0), ArgumentOutOfRangeException);
  EXPECT_THROW(loop.Frame(-0.01), ArgumentOutOfRangeException);
  EXPECT_THROW(loop.Frame(INFINITY), ArgumentOutOfRangeException);
  EXPECT_THROW(GameLoop(-0.02), ArgumentOutOfRangeException);
  // A refused frame must not be counted.
  EXPECT_EQ(loop.FrameCount(), 0);
}

TEST(GameLoop, FrameRunsItsPhasesInOrder) {
  GameLoop loop;
  // The handlers are subscribed in the reverse of the expected order, so the result proves the
  // order of phases and not that of subscription.
  std::vector<std::string> order;
  auto late = loop.SubscribeLateUpdate([&] { order.push_back("late"); });
  auto update = loop.SubscribeUpdate([&] { order.push_back("update"); });
  auto fixed = loop.SubscribeFixedUpdate([&] { order.push_back("fixed"); });
  loop.Scheduler().Schedule(0.0, [&] { order.push_back("timer"); }).Dispose();  // cancelled: never runs
  auto timer = loop.Scheduler().Schedule(0.0, [&] { order.push_back("timer"); });
  loop.Dispatcher().Post([&] { order.push_back("posted"); });
  // The frame holds two fixed steps at the default length. Posted work comes first, and the timer
  // with no delay waits until the fixed steps are done.
  loop.Frame(0.04);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "fixed", "fixed", "timer", "update", "late"}));
}

TEST(GameLoop, CallbacksAddedOrDisposedDuringAPhase) {
  GameLoop loop;
  std::vector<std::string> calls;
  // Both handles are declared before the callbacks that capture them by reference, and are filled
  // in later.
  Disposable second;
  Disposable added;
  auto first = loop.SubscribeUpdate([&] {
    calls.push_back("first");
    second.Dispose();  // skipped in this very pass
  });
  second = loop.SubscribeUpdate([&] { calls.push_back("second"); });
  auto adder = loop.SubscribeUpdate([&] {
    calls.push_back("adder");
    added = loop.SubscribeUpdate([&] { calls.push_back("added"); });
  });
  loop.Frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "adder"}));
  calls.clear();
  // Without this the adder would run again in the second frame and replace the handle of the
  // callback it added before.
  adder.Dispose();
  loop.Frame(0.02);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// A pause handler runs only when the app next pauses; what it holds must not wait for that.
TEST(GameLoop, ADisposedCallbackLetsGoOfWhatItHoldsAtOnce) {
  GameLoop loop;
  auto owner = std::make_shared<int>(0);
  // The weak pointer watches without owning. Once the test drops its own pointer, the three
  // handlers hold the last copies, so it expires only if disposing each one destroys its captures,
  // with no frame or pause in between.
  const std::weak_ptr<int> watched = owner;
  auto pause = loop.SubscribePause([owner](bool) {});
  auto quit = loop.SubscribeQuit([owner] {});
  auto update = loop.SubscribeUpdate([owner] {});
  owner.reset();
  pause.Dispose();
  quit.Dispose();
  update.Dispose();
  EXPECT_TRUE(watched.expired());
}

// Letting go of a handler disposed during a pass may end another subscription of the same
// phase from its captures; the list must be whole by then.
TEST(GameLoop, AHandlerLetGoOfAfterAPassMayEndAnotherAsItGoes) {
  GameLoop loop;
  int otherCalls = 0;
  auto other = std::make_shared<Disposable>(loop.SubscribeUpdate([&] { ++otherCalls; }));
  Disposable self;
  self = loop.SubscribeUpdate([&self, other] { self.Dispose(); });
  other.reset();  // the handler's capture is the last handle
  // In this frame the counting handler runs once, then the second handler disposes itself.
  // Releasing its captures ends the counting subscription too, so the next frame adds nothing.
  loop.Frame(0.02);
  loop.Frame(0.02);
  EXPECT_EQ(otherCalls, 1);
}

}  // namespace

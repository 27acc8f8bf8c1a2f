/*
 * Combines small frame-counting coroutines with WhenAll, WhenAny and WithCancellation, and ends
 * others by hand through completion and cancellation sources, to pin down when a combined task
 * ends and whose outcome it carries. The helpers run inside their call up to the first frame wait,
 * so their frame counts fix when they end. Failures show in two places: rethrown by Result(), or
 * in the captured log when no one took them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tasks/WhenAll.h"

using namespace Velmora::Platform;

namespace {

class CombinatorTest : public testing::Test {
 protected:
  // Declared first so that it is destroyed last and still captures what the loop logs while it
  // goes; the driver is built from the loop and so comes after it.
  LogCapture log_;
  GameLoop loop_;
  HeadlessDriver driver_{loop_};

  std::vector<std::string> Failures() const { return log_.Messages(LogLevel::Exception); }
};

Task<int> ValueAfter(int frames, int value) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  co_return value;
}

// The message is taken by value because the coroutine's frame must own it until the throw, frames
// after the caller's temporary is gone.
Task<void> FailAfter(int frames, std::string message) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  throw InvalidOperationException(message);
}

Task<void> Frames(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
}

TEST_F(CombinatorTest, WhenAllWaitsForEveryTaskAndKeepsListOrder) {
  std::vector<Task<int>> tasks;
  // The values arrive in the reverse of the list: 3 inside its call, 2 in frame 1, 1 in frame 3.
  // The result must still read 1, 2, 3.
  tasks.push_back(ValueAfter(3, 1));
  tasks.push_back(ValueAfter(1, 2));
  tasks.push_back(ValueAfter(0, 3));
  auto all = WhenAll(std::move(tasks));
  driver_.RunFrames(2);
  EXPECT_FALSE(all.IsCompleted());
  driver_.RunFrames(1);
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

  auto none = WhenAll(std::vector<Task<void>>{});
  EXPECT_TRUE(none.IsCompleted());
}

TEST_F(CombinatorTest, WhenAllRethrowsTheFirstFailureListedAndLogsTheRest) {
  // The task listed third fails first, in frame 1, and the one listed second in frame 3, so the
  // rethrown failure shows that the list decides, not the clock.
  auto all = WhenAll(Frames(1), FailAfter(3, "second listed"), FailAfter(1, "third listed"));
  driver_.RunFrames(2);
  EXPECT_FALSE(all.IsCompleted());  // a failure does not end it early
  driver_.RunFrames(1);
  try {
    all.Result();
    FAIL() << "no failure";
  } catch (const InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "second listed");
  }
  EXPECT_EQ(Failures(), std::vector<std::string>{"third listed"});
}

TEST_F(CombinatorTest, WhenAnyGivesTheIndexOfTheFirstToEnd) {
  auto any = WhenAny(Frames(3), Frames(1), Frames(2));
  driver_.RunFrames(1);
  EXPECT_EQ(any.Result(), 1u);

  // Among tasks that had already ended, the first listed wins.
  auto done = WhenAny(Frames(2), Frames(0), Frames(0));
  EXPECT_EQ(done.Result(), 1u);
  driver_.RunFrames(3);
  EXPECT_TRUE(Failures().empty());
}

TEST_F(CombinatorTest, WhenAnyRethrowsTheWinnersFailureAndLogsLosersLater) {
  auto any = WhenAny(FailAfter(2, "loser failed"), FailAfter(1, "winner failed"));
  driver_.RunFrames(1);
  EXPECT_THROW(any.Result(), InvalidOperationException);
  EXPECT_TRUE(Failures().empty());
  driver_.RunFrames(1);
  EXPECT_EQ(Failures(), std::vector<std::string>{"loser failed"});

  // With no tasks there is no index to give, so the error sits in the returned task and comes out
  // of Result(), not out of the call.
  auto empty = WhenAny(std::vector<Task<void>>{});
  EXPECT_THROW(empty.Result(), ArgumentException);
}

TEST_F(CombinatorTest, WithCancellationEndsWithItsTaskOrAtOnceWhenCancelled) {
  CancellationTokenSource unused;
  auto value = WithCancellation(ValueAfter(2, 7), unused.Token());
  driver_.RunFrames(3);
  ASSERT_TRUE(value.IsCompleted());
  EXPECT_EQ(value.Result(), 7);

  CancellationTokenSource owner;
  auto abandoned = WithCancellation(FailAfter(2, "failed after its owner ended"), owner.Token());
  owner.Cancel();
  EXPECT_TRUE(abandoned.IsCanceled()) << "ended at the cancel, not at the next frame";
  EXPECT_TRUE(WithCancellation(Frames(1), owner.Token()).IsCanceled()) << "a token cancelled before";
  driver_.RunFrames(3);
  EXPECT_EQ(Failures(), std::vector<std::string>{"failed after its owner ended"})
      << "the task ran on by itself and its failure is not lost";
}

TEST_F(CombinatorTest, CompletionSourceEndsEveryTaskInTheOrderTaken) {
  std::vector<std::string> trace;
  TaskCompletionSource<int> source;
  // The reference to trace lives in the lambda object, not in the coroutine's frame, so record has
  // to outlive both tasks; the parameters are moved into the frame.
  auto record = [&trace](Task<int> task, std::string name) -> Task<void> {
    trace.push_back(name + "=" + std::to_string(co_await task));
  };
  auto first = record(source.GetTask(), "first");
  auto second = record(source.GetTask(), "second");
  // Resumes both awaiters before it returns, which is why the trace is complete without a frame.
  source.SetResult(5);
  EXPECT_EQ(trace, (std::vector<std::string>{"first=5", "second=5"}));
  EXPECT_FALSE(source.TrySetResult(6));
  EXPECT_THROW(source.SetResult(6), InvalidOperationException);
  EXPECT_EQ(source.GetTask().Result(), 5);  // taken after completion: ends at once
}

TEST_F(CombinatorTest, CompletionSourceDroppedUnsetCancelsItsTasks) {
  Task<void> task;
  {
    TaskCompletionSource<void> source;
    task = source.GetTask();
  }
  EXPECT_TRUE(task.IsCanceled());

  TaskCompletionSource<void> failing;
  auto failed = failing.GetTask();
  failing.TrySetException(std::make_exception_ptr(std::runtime_error("no reward")));
  EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST_F(CombinatorTest, CancellationCallbacksRunOnceInRegistrationOrder) {
  CancellationTokenSource source;
  auto token = source.Token();
  std::vector<int> calls;
  auto one = token.Register([&] { calls.push_back(1); });
  // Throws between two good callbacks to show that the ones after it still run and that the error
  // goes to the log instead of out of Cancel().
  auto throws = token.Register([] { throw std::runtime_error("callback broke"); });
  auto dropped = token.Register([&] { calls.push_back(99); });
  auto three = token.Register([&] { calls.push_back(3); });
  dropped.Dispose();
  source.Cancel();
  source.Cancel();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_TRUE(log_.Contains("callback broke"));

  auto late = token.Register([&] { calls.push_back(4); });  // already cancelled: at once
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
  EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
  EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
  EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

}  // namespace

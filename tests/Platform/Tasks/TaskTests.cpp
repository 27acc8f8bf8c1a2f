/*
 * Exercises the Task type itself: how results, failures and cancellations pass from a coroutine to
 * whoever awaits it or calls Result(), and what happens to a failure no one takes. Small
 * coroutines are started first, then a single frame lets them finish. A failure counts as taken
 * once it is awaited or rethrown; otherwise it is logged when the task is dropped, or when it ends
 * if it was forgotten earlier.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/Waits.h"

using namespace Velmora::Platform;

namespace {

class TaskTest : public testing::Test {
 protected:
  LogCapture log_;
  GameLoop loop_;
  HeadlessDriver driver_{loop_};

  std::vector<std::string> Failures() const { return log_.Messages(LogLevel::Exception); }
};

Task<int> Answer() { co_return 42; }

Task<int> AnswerNextFrame() {
  co_await NextFrame();
  co_return 42;
}

Task<int> FailNextFrame(std::string message) {
  co_await NextFrame();
  throw InvalidOperationException(message);
}

Task<void> CancelNextFrame() {
  co_await NextFrame();
  // The exception's type is what makes the task end as cancelled instead of faulted.
  throw OperationCanceledException("stopped");
}

// Takes the inner task by value, so this coroutine's frame keeps it alive across the wait. The
// await binds tighter than the plus: 42 + 1 = 43.
Task<int> AddOne(Task<int> inner) { co_return co_await inner + 1; }

Task<std::string> CatchMessage(Task<int> inner) {
  try {
    co_await inner;
  } catch (const InvalidOperationException& e) {
    co_return std::string("caught ") + e.what();
  }
  co_return "nothing";
}

TEST_F(TaskTest, ResultsAndFailuresPassThroughAwaits) {
  auto immediate = AddOne(Answer());
  ASSERT_TRUE(immediate.IsCompleted());  // nothing waited, so it ended inside the call
  EXPECT_EQ(immediate.Result(), 43);

  auto later = AddOne(AnswerNextFrame());
  auto caught = CatchMessage(FailNextFrame("machine jammed"));
  EXPECT_FALSE(later.IsCompleted());
  // Asking too early throws instead of blocking, and leaves the task able to finish with 43 below.
  EXPECT_THROW(later.Result(), InvalidOperationException);
  driver_.RunFrames(1);
  ASSERT_TRUE(later.IsCompleted());
  EXPECT_EQ(later.Result(), 43);
  EXPECT_EQ(caught.Result(), "caught machine jammed");
  EXPECT_TRUE(Failures().empty());
}

TEST_F(TaskTest, StateFlagsTellFailureFromCancellation) {
  auto failed = FailNextFrame("bad");
  auto canceled = CancelNextFrame();
  driver_.RunFrames(1);
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_FALSE(failed.IsCanceled());
  EXPECT_TRUE(canceled.IsCanceled());
  EXPECT_FALSE(canceled.IsFaulted());
  EXPECT_THROW(canceled.Result(), OperationCanceledException);
  EXPECT_THROW(failed.Result(), InvalidOperationException);
}

TEST_F(TaskTest, FailureNobodyTookIsLoggedOnce) {
  {
    auto dropped = FailNextFrame("dropped after it failed");
    driver_.RunFrames(1);
    EXPECT_TRUE(Failures().empty());  // still held: someone may await it
  }
  EXPECT_EQ(Failures(), std::vector<std::string>{"dropped after it failed"});

  log_.Clear();
  Forget(FailNextFrame("forgotten while running"));
  EXPECT_TRUE(Failures().empty());
  driver_.RunFrames(1);
  EXPECT_EQ(Failures(), std::vector<std::string>{"forgotten while running"});

  log_.Clear();
  // Cancelled with no one looking, yet not a failure: the empty log at the end covers this task
  // too.
  Forget(CancelNextFrame());
  {
    auto taken = FailNextFrame("taken by Result");
    driver_.RunFrames(1);
    EXPECT_THROW(taken.Result(), InvalidOperationException);
  }
  EXPECT_TRUE(Failures().empty());
}

Task<void> AwaitShared(Task<int>& shared, std::string& outcome) {
  try {
    outcome = std::to_string(co_await shared);
  } catch (const InvalidOperationException& e) {
    outcome = e.what();
  }
}

TEST_F(TaskTest, SecondConcurrentAwaiterIsRefused) {
  auto shared = AnswerNextFrame();
  std::string first, second;
  auto a = AwaitShared(shared, first);
  auto b = AwaitShared(shared, second);
  // The refusal reaches b inside its own call, before any frame, and the first awaiter still gets
  // its 42.
  EXPECT_EQ(second, "The task is already being awaited");
  driver_.RunFrames(1);
  EXPECT_EQ(first, "42");
  EXPECT_TRUE(a.IsCompleted() && b.IsCompleted());
}

TEST_F(TaskTest, AwaitingAnEmptyTaskThrows) {
  // A default-constructed task has nothing to run; the throw happens inside the awaiting coroutine
  // and so ends up in its task.
  auto awaitEmpty = []() -> Task<int> { co_return co_await Task<int>(); };
  auto task = awaitEmpty();
  EXPECT_THROW(task.Result(), InvalidOperationException);
}

struct MoveOnly {
  std::unique_ptr<int> value;
};

Task<MoveOnly> MakeMoveOnly() {
  co_await NextFrame();
  co_return MoveOnly{std::make_unique<int>(7)};
}

TEST_F(TaskTest, MoveOnlyResultsAreHandedOver) {
  auto take = []() -> Task<int> {
    // The unique_ptr cannot be copied, so this compiles only if the await moves the result out.
    MoveOnly result = co_await MakeMoveOnly();
    co_return *result.value;
  };
  auto task = take();
  driver_.RunFrames(1);
  EXPECT_EQ(task.Result(), 7);
}

}  // namespace

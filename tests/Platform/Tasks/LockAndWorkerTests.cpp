/*
 * Checks that AsyncLock hands its single permit on in the order asked, and that RunOnWorker runs a
 * function on another thread while its awaiter resumes on the main one. Lock waiters resume inside
 * the release that lets them in, so the lock tests need frames only where a holder itself waits
 * for them. The worker tests run frames until the task ends, or tear the loop down to force the
 * handover.
 */
#include <gtest/gtest.h>

#include <latch>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/RunOnWorker.h"
#include "Platform/Tasks/Waits.h"

using namespace Velmora::Platform;

namespace {

class LockTest : public testing::Test {
 protected:
  LogCapture log_;
  GameLoop loop_;
  HeadlessDriver driver_{loop_};
};

// Holds the lock for `frames` frames, tracing when it enters and leaves.
Task<void> Hold(AsyncLock& lock, std::string name, int frames, std::vector<std::string>& trace) {
  // The releaser lives until the body ends, so the lock is given back after the leave is traced;
  // that puts "a-" before "b+".
  auto releaser = co_await lock.LockAsync();
  trace.push_back(name + "+");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  trace.push_back(name + "-");
}

TEST_F(LockTest, WaitersEnterOneAtATimeInTheOrderTheyAsked) {
  AsyncLock lock;
  std::vector<std::string> trace;
  auto a = Hold(lock, "a", 2, trace);
  auto b = Hold(lock, "b", 0, trace);
  auto c = Hold(lock, "c", 1, trace);
  EXPECT_TRUE(lock.IsLocked());
  EXPECT_EQ(lock.WaitingCount(), 2);
  EXPECT_FALSE(lock.TryLock().has_value());
  // Frame 2 ends a, whose release runs b through at once and lets c in; c then needs frame 3.
  driver_.RunFrames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"a+", "a-", "b+", "b-", "c+", "c-"}));
  EXPECT_FALSE(lock.IsLocked());
}

TEST_F(LockTest, ReleasedPermitGoesToTheWaiterNotToALateTryLock) {
  AsyncLock lock;
  std::vector<std::string> trace;
  auto first = lock.TryLock();
  ASSERT_TRUE(first.has_value());
  auto waiter = Hold(lock, "waiter", 1, trace);
  first->Release();
  EXPECT_EQ(trace, std::vector<std::string>{"waiter+"});  // resumed inside the release
  // The permit passed straight to the waiter, so the lock was never free in between.
  EXPECT_FALSE(lock.TryLock().has_value());
  first->Release();  // a second release gives nothing back
  EXPECT_TRUE(lock.IsLocked());
  driver_.RunFrames(1);
  auto again = lock.TryLock();
  EXPECT_TRUE(again.has_value());
}

Task<std::string> LockOutcome(AsyncLock& lock) {
  try {
    auto releaser = co_await lock.LockAsync();
    co_return "entered";
  } catch (const OperationCanceledException&) {
    co_return "canceled";
  }
}

TEST_F(LockTest, DroppedLockTaskStillReleasesAndDestroyedLockCancelsWaiters) {
  std::optional<AsyncLock> lock(std::in_place);
  auto held = lock->TryLock();
  Forget(lock->LockAsync());  // gets the permit and drops it at once when it ends
  held->Release();
  EXPECT_FALSE(lock->IsLocked());

  auto holder = lock->TryLock();
  auto waiting = LockOutcome(*lock);
  // Destroys the lock with one task queued and one permit out: the queued one must end as
  // cancelled rather than wait forever.
  lock.reset();
  EXPECT_EQ(waiting.Result(), "canceled");
  holder->Release();  // outliving the lock is harmless
}

TEST_F(LockTest, WorkRunsOffTheMainThreadAndResumesOnIt) {
  const auto mainThread = std::this_thread::get_id();
  std::thread::id workerThread;
  std::thread::id resumedThread;
  auto flow = [&]() -> Task<int> {
    const int result = co_await RunOnWorker([&] {
      workerThread = std::this_thread::get_id();
      return 21 * 2;
    });
    resumedThread = std::this_thread::get_id();
    co_return result;
  };
  auto task = flow();
  // How many frames the worker takes is not fixed, so this runs until the task ends.
  ASSERT_TRUE(driver_.RunFramesUntil([&] { return task.IsCompleted(); }));
  EXPECT_EQ(task.Result(), 42);
  EXPECT_NE(workerThread, mainThread);
  EXPECT_EQ(resumedThread, mainThread);
}

TEST_F(LockTest, WorkerFailureReachesTheAwaiter) {
  auto task = RunOnWorker([]() -> void { throw IOException("disk full"); });
  ASSERT_TRUE(driver_.RunFramesUntil([&] { return task.IsCompleted(); }));
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), IOException);
}

TEST(Worker, LoopDestroyedWhileWorkRunsStillDeliversTheResult) {
  std::optional<GameLoop> loop(std::in_place);
  std::latch started(1);
  // Binds the loop itself on this thread, so the worker does not read the optional while reset()
  // is changing it.
  auto task = RunOnWorker([&, &running = *loop] {
    started.count_down();
    running.WaitUntilShuttingDown();  // still running when the loop goes
    return std::string("written");
  });
  started.wait();
  loop.reset();  // waits for the worker, then resumes the task
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), "written");
}

}  // namespace

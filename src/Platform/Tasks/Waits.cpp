/*
 * Each wait is a coroutine that keeps a FrameWait in its own frame and suspends on it. The loop
 * holds that object by reference and polls it until its condition, an error or a cancellation ends
 * it. Errors are stored and rethrown when the coroutine resumes, so they reach the awaiter through
 * the task. Argument checks run inside the coroutine too, so a bad argument fails the returned
 * task and not the call.
 */
#include "Platform/Tasks/Waits.h"

#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/TimeTolerance.h"
#include "Platform/Tasks/LoopAccess.h"

namespace Velmora::Platform {

namespace {

// Suspends the awaiting coroutine until the loop finds `done` true.
class FrameWait final : public LoopWait {
 public:
  FrameWait(GameLoop& loop, CancellationToken token, std::function<bool()> done)
      : loop_(loop), token_(std::move(token)), done_(std::move(done)) {}

  // Runs before any suspension: a cancelled token, a closing loop or a condition that already
  // holds ends the wait without adding it to the loop.
  bool await_ready() {
    if (token_.IsCancellationRequested() || loop_.IsShuttingDown()) {
      error_ = Canceled();
      return true;
    }
    return Check();
  }
  void await_suspend(std::coroutine_handle<> awaiting) {
    awaiting_ = awaiting;
    loop_.AddWait(*this);
  }
  void await_resume() const {
    if (error_) std::rethrow_exception(error_);
  }

  // Cancellation is looked at before the condition, so a wait that is both due and cancelled ends
  // as cancelled.
  bool Poll() override {
    if (token_.IsCancellationRequested()) {
      error_ = Canceled();
    } else if (!Check()) {
      return false;
    }
    awaiting_.resume();  // may free this wait: touch nothing after
    return true;
  }
  // Resumes without asking the condition, so the awaiting coroutine unwinds instead of staying
  // suspended.
  void Abandon() override {
    error_ = Canceled();
    awaiting_.resume();
  }

 private:
  static std::exception_ptr Canceled() {
    return std::make_exception_ptr(OperationCanceledException("The operation was canceled."));
  }
  // A condition that throws counts as done: its error is kept for await_resume and does not escape
  // into the loop.
  bool Check() {
    try {
      return done_();
    } catch (...) {
      error_ = std::current_exception();
      return true;
    }
  }

  GameLoop& loop_;
  CancellationToken token_;
  std::function<bool()> done_;
  std::coroutine_handle<> awaiting_;
  std::exception_ptr error_;
};

void CheckMilliseconds(std::int64_t milliseconds) {
  if (milliseconds < 0)
    throw ArgumentOutOfRangeException("Delay must be 0 or more milliseconds: " +
                                      std::to_string(milliseconds));
}

}  // namespace

Task<void> NextFrame(CancellationToken token) {
  GameLoop& loop = Detail::CurrentLoop();
  const std::int64_t frame = loop.FrameCount();
  FrameWait wait(loop, std::move(token), [&loop, frame] { return loop.FrameCount() > frame; });
  co_await wait;
}

Task<void> Delay(std::int64_t milliseconds, CancellationToken token) {
  CheckMilliseconds(milliseconds);
  GameLoop& loop = Detail::CurrentLoop();
  // For example, 1500 ms begun at game time 10.0 is due at 11.5.
  const double due = loop.Time() + static_cast<double>(milliseconds) / 1000.0;
  const std::int64_t frame = loop.FrameCount();
  // Never ends in the frame it began in, even for 0 ms.
  FrameWait wait(loop, std::move(token), [&loop, due, frame] {
    return loop.FrameCount() > frame && loop.Time() + Detail::kTimeTolerance >= due;
  });
  co_await wait;
}

Task<void> DelayRealtime(std::int64_t milliseconds, CancellationToken token) {
  CheckMilliseconds(milliseconds);
  GameLoop& loop = Detail::CurrentLoop();
  const double due = loop.RealtimeSinceStartup() + static_cast<double>(milliseconds) / 1000.0;
  const std::int64_t frame = loop.FrameCount();
  FrameWait wait(loop, std::move(token), [&loop, due, frame] {
    return loop.FrameCount() > frame && loop.RealtimeSinceStartup() + Detail::kTimeTolerance >= due;
  });
  co_await wait;
}

Task<void> WaitUntil(std::function<bool()> condition, CancellationToken token) {
  if (!condition) throw ArgumentException("WaitUntil needs a condition");
  GameLoop& loop = Detail::CurrentLoop();
  FrameWait wait(loop, std::move(token), std::move(condition));
  co_await wait;
}

}  // namespace Velmora::Platform

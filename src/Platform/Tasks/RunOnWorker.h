#pragma once
// Runs work on a worker thread of the current game loop and resumes the awaiter on the main
// thread through the loop's dispatcher, at the start of a later frame. The work must not touch
// game state; its result or failure reaches the awaiter.
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "Platform/Loop/GameLoop.h"
#include "Platform/Tasks/LoopAccess.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {

namespace Detail {

template <class R, class F>
class WorkerAwaiter {
  using Stored = std::conditional_t<std::is_void_v<R>, bool, R>;

 public:
  WorkerAwaiter(GameLoop& loop, F work) : loop_(loop), work_(std::move(work)) {}

  bool await_ready() {
    if (!loop_.IsShuttingDown()) return false;
    error_ = std::make_exception_ptr(OperationCanceledException("The operation was canceled."));
    return true;
  }
  void await_suspend(std::coroutine_handle<> awaiting) {
    MainThreadDispatcher* dispatcher = &loop_.Dispatcher();
    loop_.Workers().Run([this, awaiting, dispatcher] {
      try {
        if constexpr (std::is_void_v<R>) {
          work_();
          result_.emplace(true);
        } else {
          result_.emplace(work_());
        }
      } catch (...) {
        error_ = std::current_exception();
      }
      // The awaiter may be gone once this is posted: nothing of it is read after.
      dispatcher->PostContinuation([awaiting] { awaiting.resume(); });
    });
  }
  R await_resume() {
    if (error_) std::rethrow_exception(error_);
    if constexpr (!std::is_void_v<R>) return std::move(*result_);
  }

 private:
  GameLoop& loop_;
  F work_;
  std::optional<Stored> result_;
  std::exception_ptr error_;
};

}  // namespace Detail

template <class F>
Task<std::invoke_result_t<F&>> RunOnWorker(F work) {
  using R = std::invoke_result_t<F&>;
  Detail::WorkerAwaiter<R, F> awaiter(Detail::CurrentLoop(), std::move(work));
  if constexpr (std::is_void_v<R>) {
    co_await awaiter;
  } else {
    co_return co_await awaiter;
  }
}

}  // namespace Velmora::Platform

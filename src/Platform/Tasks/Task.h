#pragma once
// The awaitable result of an asynchronous flow (a C++20 coroutine returning Task<T>).
// A task starts when it is called and runs on the caller's thread up to its first wait; the
// game loop resumes it on the main thread. Awaiting a task resumes the awaiter when it ends and
// hands over its result or rethrows its failure. A failure nobody took is logged when the task
// is dropped, or when it ends if it was dropped before, so it is never lost; a cancellation
// (OperationCanceledException) is not a failure and is not logged.
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

template <class T = void>
class Task;

namespace Detail {

bool IsCancellation(const std::exception_ptr& error);
void ReportUnobservedFailure(const std::exception_ptr& error);

class TaskPromiseBase {
 public:
  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
      TaskPromiseBase& promise = handle.promise();
      promise.finished = true;
      if (promise.continuation) return std::exchange(promise.continuation, nullptr);
      if (promise.detached) {
        // Nobody holds the task any more: the frame frees itself.
        promise.ReportIfUnobserved();
        handle.destroy();
      }
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }

  void ReportIfUnobserved() {
    if (error && !observed) ReportUnobservedFailure(error);
  }
  void RethrowIfFailed() {
    observed = true;
    if (error) std::rethrow_exception(error);
  }

  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  bool finished = false;
  bool detached = false;
  bool observed = false;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
 public:
  Task<T> get_return_object() noexcept;
  template <class U = T>
  void return_value(U&& result) {
    value.emplace(std::forward<U>(result));
  }
  T TakeResult() {
    RethrowIfFailed();
    return std::move(*value);
  }
  std::optional<T> value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void TakeResult() { RethrowIfFailed(); }
};

// Waits for a task to end without taking its result (for combinators that inspect it after).
struct SettledAwaiter {
  TaskPromiseBase* promise;
  bool await_ready() const noexcept { return promise == nullptr || promise->finished; }
  void await_suspend(std::coroutine_handle<> awaiting) {
    if (promise->continuation) throw InvalidOperationException("The task is already being awaited");
    promise->continuation = awaiting;
  }
  void await_resume() const noexcept {}
};

}  // namespace Detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = Detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsCompleted() const { return handle_ && handle_.promise().finished; }
  bool IsCanceled() const { return IsCompleted() && Detail::IsCancellation(handle_.promise().error); }
  // Ended with a failure other than cancellation.
  bool IsFaulted() const { return IsCompleted() && handle_.promise().error && !IsCanceled(); }

  // The result of an ended task (moved out: take it once); rethrows its failure.
  T Result() {
    if (!IsCompleted()) throw InvalidOperationException("The task has not completed yet");
    return handle_.promise().TakeResult();
  }

  // One awaiter at a time; the awaiter takes the result.
  auto operator co_await() noexcept {
    struct Awaiter {
      Handle handle;
      bool await_ready() const noexcept { return !handle || handle.promise().finished; }
      void await_suspend(std::coroutine_handle<> awaiting) {
        if (handle.promise().continuation)
          throw InvalidOperationException("The task is already being awaited");
        handle.promise().continuation = awaiting;
      }
      T await_resume() {
        if (!handle) throw InvalidOperationException("The task is empty");
        return handle.promise().TakeResult();
      }
    };
    return Awaiter{handle_};
  }

  // For combinators: wait for the end without taking the result.
  Detail::SettledAwaiter Settled() noexcept { return {handle_ ? &handle_.promise() : nullptr}; }

 private:
  friend class Detail::TaskPromise<T>;
  explicit Task(Handle handle) noexcept : handle_(handle) {}

  void Release() noexcept {
    if (!handle_) return;
    auto& promise = handle_.promise();
    if (promise.finished) {
      promise.ReportIfUnobserved();
      handle_.destroy();
    } else {
      promise.detached = true;  // the frame frees itself when it ends
    }
    handle_ = nullptr;
  }

  Handle handle_;
};

namespace Detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace Detail

// Fire and forget: the task runs on, and its failure is logged when it ends.
template <class T>
void Forget(Task<T> task) {
  Task<T> dropped = std::move(task);
}

}  // namespace Velmora::Platform

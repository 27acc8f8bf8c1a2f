#pragma once
// A task ended from outside: by a callback, an event or a tween's end. Every task taken from
// the source ends when it is completed, in the order they were taken; a source destroyed
// before completion ends them as cancelled, so no awaiter is left hanging. Main thread only.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {

template <class T = void>
class TaskCompletionSource {
  using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

  struct State {
    bool completed = false;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiting;
  };

  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->completed; }
    void await_suspend(std::coroutine_handle<> awaiting) { state->waiting.push_back(awaiting); }
    void await_resume() const {
      if (state->error) std::rethrow_exception(state->error);
    }
  };

 public:
  TaskCompletionSource() : state_(std::make_shared<State>()) {}
  TaskCompletionSource(TaskCompletionSource&&) noexcept = default;
  TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept {
    if (this != &other) {
      if (state_) TrySetCanceled();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  TaskCompletionSource(const TaskCompletionSource&) = delete;
  TaskCompletionSource& operator=(const TaskCompletionSource&) = delete;
  ~TaskCompletionSource() {
    if (state_) TrySetCanceled();
  }

  Task<T> GetTask() const { return Wait(state_); }
  bool IsCompleted() const { return state_->completed; }

  template <class... Args>
  bool TrySetResult(Args&&... args) {
    if (state_->completed) return false;
    if constexpr (std::is_void_v<T>) {
      static_assert(sizeof...(Args) == 0, "A void source takes no result");
      state_->value.emplace(true);
    } else {
      state_->value.emplace(std::forward<Args>(args)...);
    }
    Complete();
    return true;
  }
  template <class... Args>
  void SetResult(Args&&... args) {
    if (!TrySetResult(std::forward<Args>(args)...))
      throw InvalidOperationException("The task was already completed");
  }
  bool TrySetException(std::exception_ptr error) {
    if (state_->completed || !error) return false;
    state_->error = std::move(error);
    Complete();
    return true;
  }
  bool TrySetCanceled() {
    return TrySetException(
        std::make_exception_ptr(OperationCanceledException("The operation was canceled.")));
  }

 private:
  static Task<T> Wait(std::shared_ptr<State> state) {
    Awaiter awaiter{state};
    co_await awaiter;
    if constexpr (!std::is_void_v<T>) co_return *state->value;
  }

  void Complete() {
    state_->completed = true;
    auto state = state_;  // an awaiter may destroy this source
    auto waiting = std::exchange(state->waiting, {});
    for (auto handle : waiting) handle.resume();
  }

  std::shared_ptr<State> state_;
};

}  // namespace Velmora::Platform

#include "Platform/Tasks/WhenAll.h"

#include <coroutine>
#include <memory>
#include <optional>

namespace Velmora::Platform {

Task<void> WhenAll(std::vector<Task<void>> tasks) {
  auto settle = Detail::SettleAll(tasks);
  std::exception_ptr error = co_await settle;
  tasks.clear();  // logs the other failures now
  if (error) std::rethrow_exception(error);
}

namespace {

struct AnyState {
  std::optional<std::size_t> winner;
  std::exception_ptr error;
  std::coroutine_handle<> waiting;
};

// Waits for one task; the first to end wins and wakes WhenAny. A loser's failure stays in
// its task and is logged when the task is dropped here.
Task<void> Watch(Task<void> task, std::shared_ptr<AnyState> state, std::size_t index) {
  co_await task.Settled();
  if (state->winner) co_return;
  state->winner = index;
  try {
    task.Result();
  } catch (...) {
    state->error = std::current_exception();
  }
  if (auto waiting = std::exchange(state->waiting, nullptr)) waiting.resume();
}

struct AnyAwaiter {
  std::shared_ptr<AnyState> state;
  bool await_ready() const noexcept { return state->winner.has_value(); }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept { state->waiting = awaiting; }
  void await_resume() const noexcept {}
};

}  // namespace

Task<std::size_t> WhenAny(std::vector<Task<void>> tasks) {
  if (tasks.empty()) throw ArgumentException("WhenAny needs at least one task");
  auto state = std::make_shared<AnyState>();
  // Watch in list order, so among tasks that already ended the first one listed wins.
  for (std::size_t i = 0; i < tasks.size(); ++i) Forget(Watch(std::move(tasks[i]), state, i));
  AnyAwaiter awaiter{state};
  co_await awaiter;
  if (state->error) std::rethrow_exception(state->error);
  co_return *state->winner;
}

}  // namespace Velmora::Platform

#pragma once
// Combinators over running tasks.
// WhenAll ends when every task has ended; it then rethrows the first failure in list order
// (cancellation only when nothing failed), and failures after the first are logged.
// WhenAny ends as soon as one task ends and gives its index, rethrowing that task's failure;
// the others run on, and their failures are logged when they end.
// WithCancellation ends with the task, or as cancelled the moment its token is cancelled; the task
// then runs on by itself and its failure is logged when it ends. An owner that awaits work it does
// not own (a video, a dialog) takes it so that it is not resumed after it has ended.
#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

namespace Velmora::Platform {

namespace Detail {
// Waits for all; returns the error to rethrow, taking it from its task so it is not logged.
template <class T>
Task<std::exception_ptr> SettleAll(std::vector<Task<T>>& tasks) {
  for (auto& task : tasks) co_await task.Settled();
  std::exception_ptr canceled;
  for (auto& task : tasks) {
    if (task.IsFaulted()) {
      try {
        task.Result();
      } catch (...) {
        co_return std::current_exception();
      }
    }
  }
  for (auto& task : tasks) {
    if (task.IsCanceled() && !canceled) {
      try {
        task.Result();
      } catch (...) {
        canceled = std::current_exception();
      }
    }
  }
  co_return canceled;
}

// Hands the task's end to the source; a failure nobody waits for any more stays in this task.
template <class T>
Task<void> Relay(Task<T> task, std::shared_ptr<TaskCompletionSource<T>> source) {
  std::exception_ptr error;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      source->TrySetResult();
    } else {
      source->TrySetResult(co_await task);
    }
    co_return;
  } catch (...) {
    error = std::current_exception();
  }
  if (!source->TrySetException(error)) std::rethrow_exception(error);
}
}  // namespace Detail

Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  auto settle = Detail::SettleAll(tasks);
  std::exception_ptr error = co_await settle;
  if (error) {
    tasks.clear();  // logs the other failures now
    std::rethrow_exception(error);
  }
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& task : tasks) results.push_back(task.Result());
  co_return results;
}

template <class... Rest>
requires(std::same_as<Rest, Task<void>>&&...) Task<void> WhenAll(Task<void> first, Rest... rest) {
  std::vector<Task<void>> tasks;
  tasks.push_back(std::move(first));
  (tasks.push_back(std::move(rest)), ...);
  return WhenAll(std::move(tasks));
}

// Throws ArgumentException (through the task) for an empty list.
Task<std::size_t> WhenAny(std::vector<Task<void>> tasks);

template <class... Rest>
requires(std::same_as<Rest, Task<void>>&&...) Task<std::size_t> WhenAny(Task<void> first, Rest... rest) {
  std::vector<Task<void>> tasks;
  tasks.push_back(std::move(first));
  (tasks.push_back(std::move(rest)), ...);
  return WhenAny(std::move(tasks));
}

template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (!token.CanBeCanceled()) co_return co_await task;
  auto source = std::make_shared<TaskCompletionSource<T>>();
  Forget(Detail::Relay(std::move(task), source));
  const Disposable registration = token.Register([source] { source->TrySetCanceled(); });
  co_return co_await source->GetTask();
}

}  // namespace Velmora::Platform

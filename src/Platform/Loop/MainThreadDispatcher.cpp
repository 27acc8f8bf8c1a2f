/*
 * Collects actions from several threads in one locked queue and runs them on the main thread. Each
 * item is marked as plain or continuation, which matters only at shutdown.
 */
#include "Platform/Loop/MainThreadDispatcher.h"

#include "Platform/Core/Log.h"

namespace Velmora::Platform {

MainThreadDispatcher::MainThreadDispatcher() : mainThread_(std::this_thread::get_id()) {}

void MainThreadDispatcher::Post(std::function<void()> action) {
  if (action) Enqueue({std::move(action), false});
}

void MainThreadDispatcher::RunOnMainThread(std::function<void()> action) {
  if (!action) return;
  if (IsMainThread()) {
    // Run directly, an exception reaches the caller; a queued action's exception is logged by the
    // drain instead.
    action();
  } else {
    Post(std::move(action));
  }
}

void MainThreadDispatcher::PostContinuation(std::function<void()> resume) {
  if (resume) Enqueue({std::move(resume), true});
}

void MainThreadDispatcher::Enqueue(Item item) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
  }
  posted_.notify_all();
}

void MainThreadDispatcher::Drain() {
  std::vector<Item> items;
  {
    std::lock_guard lock(mutex_);
    // Swapping the queue out lets the actions run without the lock, so they can post again without
    // deadlocking.
    items.swap(queue_);
  }
  for (auto& item : items) {
    try {
      item.action();
    } catch (...) {
      Log::Exception(std::current_exception(), "Main thread action");
    }
  }
}

void MainThreadDispatcher::RunContinuationsForShutdown() {
  for (;;) {
    std::vector<Item> items;
    {
      std::lock_guard lock(mutex_);
      items.swap(queue_);
    }
    // Ends only when a pass finds nothing queued, because a resumed task may have posted its next
    // continuation during the pass before.
    if (items.empty()) return;
    for (auto& item : items) {
      if (!item.continuation) continue;
      try {
        item.action();
      } catch (...) {
        Log::Exception(std::current_exception(), "Main thread action");
      }
    }
  }
}

bool MainThreadDispatcher::WaitUntilPending(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

std::size_t MainThreadDispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace Velmora::Platform

/*
 * Runs delayed actions on a clock that moves only through AdvanceBy and AdvanceTo, on the thread
 * that calls them. Actions wait sorted by due time, then by scheduling order, and advancing takes
 * them from the front.
 */
#include "Platform/Reactive/ManualScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

ManualScheduler::ManualScheduler(double startSeconds) : queue_(std::make_shared<Queue>()) {
  queue_->now = startSeconds;
}

double ManualScheduler::Now() const { return queue_->now; }

Disposable ManualScheduler::Schedule(double delaySeconds, std::function<void()> action) {
  const double delay = std::isnan(delaySeconds) || delaySeconds < 0 ? 0.0 : delaySeconds;
  const Key key{queue_->now + delay, queue_->nextOrder++};
  queue_->actions.emplace(key, std::move(action));
  // A weak reference, so a handle that outlives the scheduler does nothing.
  std::weak_ptr<Queue> queue = queue_;
  return Disposable([queue, key] {
    if (auto q = queue.lock()) q->actions.erase(key);
  });
}

void ManualScheduler::AdvanceBy(double seconds) {
  // Written as a negation so that NaN is refused too.
  if (!(seconds >= 0))
    throw ArgumentOutOfRangeException("Cannot advance time by " + std::to_string(seconds) + " s");
  AdvanceTo(queue_->now + seconds);
}

void ManualScheduler::AdvanceTo(double seconds) {
  if (!(seconds >= queue_->now)) {
    throw ArgumentOutOfRangeException("Cannot move time back from " + std::to_string(queue_->now) + " s to " +
                                      std::to_string(seconds) + " s");
  }
  // Keeps the queue alive even if an action destroys the scheduler.
  auto queue = queue_;
  // The front is looked up afresh each pass: when advancing to 10, an action at 4 that schedules
  // another 3 s later sees it run at 7.
  while (!queue->actions.empty() && queue->actions.begin()->first.first <= seconds) {
    auto due = queue->actions.begin();
    auto action = std::move(due->second);
    queue->now = std::max(queue->now, due->first.first);
    // Erased before the call, so the action can dispose its own handle harmlessly.
    queue->actions.erase(due);
    action();
  }
  queue->now = seconds;
}

int ManualScheduler::PendingCount() const { return static_cast<int>(queue_->actions.size()); }

}  // namespace Velmora::Platform

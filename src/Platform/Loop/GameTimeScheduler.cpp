/*
 * Keeps timers in a map sorted by due time and then by a running number, so the earliest is at the
 * front. The loop calls RunDue each frame, which removes and runs the due ones.
 */
#include "Platform/Loop/GameTimeScheduler.h"

#include <cmath>
#include <exception>

#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/TimeTolerance.h"

namespace Velmora::Platform {

GameTimeScheduler::GameTimeScheduler(const GameLoop& loop)
    : loop_(loop), timers_(std::make_shared<Timers>()) {}

double GameTimeScheduler::Now() const { return loop_.Time(); }

Disposable GameTimeScheduler::Schedule(double delaySeconds, std::function<void()> action) {
  if (!action) return {};
  // A NaN in a key would break the ordering of the map.
  if (std::isnan(delaySeconds) || delaySeconds < 0.0) delaySeconds = 0.0;
  const Key key{Now() + delaySeconds, nextOrder_++};
  timers_->emplace(key, std::move(action));
  std::weak_ptr<Timers> weak = timers_;
  return Disposable([weak, key] {
    if (auto timers = weak.lock()) timers->erase(key);
  });
}

void GameTimeScheduler::RunDue() {
  const double now = Now() + Detail::kTimeTolerance;
  const std::uint64_t limit = nextOrder_;  // timers scheduled from here on wait for the next frame
  auto timers = timers_;
  for (auto it = timers->begin(); it != timers->end();) {
    if (it->first.first > now) break;
    // Stepped over, not a reason to stop: a new timer with delay 0 may sort before an older one
    // that is due within the tolerance.
    if (it->first.second >= limit) {
      ++it;
      continue;
    }
    // Taken out before the call, so an action disposing its own timer finds nothing to erase.
    auto action = std::move(it->second);
    timers->erase(it);
    try {
      action();
    } catch (...) {
      Log::Exception(std::current_exception(), "Scheduled action");
    }
    // The action may have added or disposed timers: start again from the earliest.
    it = timers->begin();
  }
}

}  // namespace Velmora::Platform

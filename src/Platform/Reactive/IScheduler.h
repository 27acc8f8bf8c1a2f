#pragma once
// The clock that time-based streams run on. The game loop implements it on game time;
// tests use ManualScheduler.
#include <functional>

#include "Platform/Reactive/Disposable.h"

namespace Velmora::Platform {

class IScheduler {
 public:
  virtual ~IScheduler() = default;

  // Current time in seconds.
  virtual double Now() const = 0;
  // Runs the action once, on the scheduler's thread, when delaySeconds have passed (a delay of
  // 0 or less: at the next chance). Disposing the result cancels it; disposing after it ran,
  // or from inside the action, does nothing.
  virtual Disposable Schedule(double delaySeconds, std::function<void()> action) = 0;
};

}  // namespace Velmora::Platform

#pragma once
// Streams driven by a scheduler's clock: Timer fires once, Interval repeats. The scheduler
// must outlive their subscriptions.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Reactive/Observable.h"

namespace Velmora::Platform {

// Emits 0 after dueSeconds (at once for 0 or less), then completes.
inline Observable<std::int64_t> Timer(double dueSeconds, IScheduler& scheduler) {
  return Observable<std::int64_t>::Create(
      [dueSeconds, scheduler = &scheduler](Observer<std::int64_t> observer) {
        return scheduler->Schedule(dueSeconds, [observer = std::move(observer)] {
          observer.OnNext(0);
          observer.OnCompleted();
        });
      });
}

// Emits 0, 1, 2, ... every periodSeconds, the first one period after subscribing.
inline Observable<std::int64_t> Interval(double periodSeconds, IScheduler& scheduler) {
  if (!(periodSeconds > 0)) {
    throw ArgumentOutOfRangeException("Interval period must be positive seconds, got " +
                                      std::to_string(periodSeconds));
  }
  struct State {
    Observer<std::int64_t> observer;
    IScheduler* scheduler;
    double period;
    double start = 0;
    std::int64_t ticks = 0;
    bool stopped = false;
    Disposable timer{};

    // Ticks sit at start + k * period, so a late tick does not delay the next ones.
    static void Arm(const std::shared_ptr<State>& s) {
      const double due = s->start + static_cast<double>(s->ticks + 1) * s->period;
      s->timer = s->scheduler->Schedule(std::max(0.0, due - s->scheduler->Now()), [s] { Tick(s); });
    }
    static void Tick(std::shared_ptr<State> s) {
      if (s->stopped) return;
      const std::int64_t tick = s->ticks++;
      Arm(s);
      s->observer.OnNext(tick);
    }
  };
  return Observable<std::int64_t>::Create(
      [periodSeconds, scheduler = &scheduler](Observer<std::int64_t> observer) {
        auto state = std::make_shared<State>(State{std::move(observer), scheduler, periodSeconds});
        state->start = scheduler->Now();
        State::Arm(state);
        return Disposable([state] {
          state->stopped = true;
          state->timer.Dispose();
        });
      });
}

}  // namespace Velmora::Platform

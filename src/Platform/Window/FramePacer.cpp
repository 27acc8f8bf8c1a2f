/*
 * Holds the caller of Wait back until the deadline in next_, using a clock and a sleep that can be
 * replaced.
 */
#include "Platform/Window/FramePacer.h"

#include <thread>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

FramePacer::FramePacer(double maximumFramesPerSecond, Clock clock, Sleep sleep)
    : fps_(0), clock_(std::move(clock)), sleep_(std::move(sleep)) {
  SetMaximumFramesPerSecond(maximumFramesPerSecond);
  if (!clock_)
    clock_ = [] {
      return std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::steady_clock::now().time_since_epoch());
    };
  if (!sleep_) sleep_ = [](std::chrono::nanoseconds d) { std::this_thread::sleep_for(d); };
}

void FramePacer::SetMaximumFramesPerSecond(double fps) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(fps >= 0)) throw ArgumentOutOfRangeException("A frame cap cannot be " + std::to_string(fps));
  fps_ = fps;
  // Drops the old cap's deadline; the next Wait sets a new one without sleeping.
  started_ = false;
}

void FramePacer::Wait() {
  if (fps_ <= 0) return;
  const auto frame = std::chrono::nanoseconds(static_cast<long long>(1e9 / fps_));
  const auto now = clock_();
  if (!started_) {
    started_ = true;
    next_ = now + frame;
    return;
  }
  if (now < next_) {
    sleep_(next_ - now);
    // Counts from the deadline, not the wake-up, so oversleeping does not add up.
    next_ += frame;
  } else {
    next_ = now + frame;
  }
}

}  // namespace Velmora::Platform

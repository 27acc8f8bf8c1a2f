/*
 * Turns successive clock readings into frame lengths for the loop, with a quitting loop checked
 * before the clock is read and again after the frame.
 */
#include "Platform/Loop/RealtimeDriver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

RealtimeDriver::RealtimeDriver(GameLoop& loop, Clock clock) : loop_(loop), clock_(std::move(clock)) {
  if (!clock_) {
    clock_ = [] {
      return std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::steady_clock::now().time_since_epoch());
    };
  }
}

void RealtimeDriver::SetMaximumDeltaTime(double seconds) {
  // NaN passes a plain "<= 0" test, hence isfinite; a positive limit also keeps the clamp's bounds
  // in order.
  if (!std::isfinite(seconds) || seconds <= 0.0) {
    throw ArgumentOutOfRangeException("Maximum frame time must be a positive number of seconds: " +
                                      std::to_string(seconds));
  }
  maximumDeltaTime_ = seconds;
}

bool RealtimeDriver::Step() {
  if (loop_.IsQuitting()) return false;
  const auto now = clock_();
  if (loop_.IsPaused()) {
    // Forgetting the reading makes the first Step after a pause measure 0, not the whole pause.
    last_.reset();
    loop_.Frame(0.0);  // runs nothing while paused, but serves a quit request
    return !loop_.IsQuitting();
  }
  double delta = 0.0;
  if (last_) delta = std::chrono::duration<double>(now - *last_).count();
  last_ = now;
  // With the default limit a 2 s stall counts as 1/3 s, and a clock that steps back counts as 0.
  loop_.Frame(std::clamp(delta, 0.0, maximumDeltaTime_));
  return !loop_.IsQuitting();
}

}  // namespace Velmora::Platform

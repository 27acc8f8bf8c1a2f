#pragma once
// Drives a game loop from the real clock: each Step runs one frame as long as the real time
// since the previous Step. The window's event loop calls Step once per rendered frame.
#include <chrono>
#include <functional>
#include <optional>

#include "Platform/Loop/GameLoop.h"

namespace Velmora::Platform {

class RealtimeDriver {
 public:
  using Clock = std::function<std::chrono::nanoseconds()>;
  // A stall (a breakpoint, a slow load) counts as at most this long, so the fixed steps do not
  // pile up behind it.
  static constexpr double DefaultMaximumDeltaTime = 1.0 / 3.0;

  // Without a clock the steady clock is used.
  explicit RealtimeDriver(GameLoop& loop, Clock clock = {});

  // Runs one frame of the time measured since the previous Step (0 at the first). While the
  // loop is paused no frame runs and the time away does not count. False once the loop quit.
  bool Step();

  double MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds);

 private:
  GameLoop& loop_;
  Clock clock_;
  std::optional<std::chrono::nanoseconds> last_;
  double maximumDeltaTime_ = DefaultMaximumDeltaTime;
};

}  // namespace Velmora::Platform

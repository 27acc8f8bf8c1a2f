#pragma once
// Caps the frame rate: Wait sleeps until a frame's share of time since the last one has passed.
// Deadlines follow on from each other so the average holds the cap; after a long frame the next
// deadline starts from now, so the game does not rush to catch up.
#include <chrono>
#include <functional>

namespace Velmora::Platform {

class FramePacer {
 public:
  using Clock = std::function<std::chrono::nanoseconds()>;
  using Sleep = std::function<void(std::chrono::nanoseconds)>;

  // Frames per second, 0 for no cap. Without a clock and sleep the steady clock and the thread's
  // sleep are used.
  explicit FramePacer(double maximumFramesPerSecond, Clock clock = {}, Sleep sleep = {});

  double MaximumFramesPerSecond() const { return fps_; }
  // Throws ArgumentOutOfRangeException below 0.
  void SetMaximumFramesPerSecond(double fps);
  void Wait();

 private:
  double fps_;
  Clock clock_;
  Sleep sleep_;
  bool started_ = false;
  std::chrono::nanoseconds next_{0};
};

}  // namespace Velmora::Platform

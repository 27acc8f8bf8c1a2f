#pragma once
// Drives a game loop without a window, frame by frame with given lengths, so tests and tools
// run the same frames every time.
#include <chrono>
#include <functional>

#include "Platform/Loop/GameLoop.h"

namespace Velmora::Platform {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(GameLoop& loop) : loop_(loop) {}

  // Runs `count` frames of frameSeconds real time each, or fewer once the loop quits; each runs
  // as many fixed steps as its game time holds, like the engine.
  void RunFrames(int count, double frameSeconds = GameLoop::DefaultFixedDeltaTime);
  // Runs `count` fixed steps alone: no frame, no Update, no task waits.
  void RunFixedSteps(int count);
  // Runs frames until `done` holds, for results that worker threads hand to the main thread:
  // between frames it waits until the dispatcher has something queued. False when nothing was
  // queued for `patience` (a hand-over that never comes), so a broken test fails instead of hanging.
  bool RunFramesUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds patience = std::chrono::seconds(60),
                      double frameSeconds = GameLoop::DefaultFixedDeltaTime);

  GameLoop& Loop() { return loop_; }

 private:
  GameLoop& loop_;
};

}  // namespace Velmora::Platform

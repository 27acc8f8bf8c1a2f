#pragma once
// Runs frames of a game loop until a task ends, waiting briefly between frames for work that
// worker threads hand back, so a test of file or network flows neither hangs nor spins.
#include <chrono>

#include "Platform/Loop/GameLoop.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Testing {

template <class T>
bool Settle(Platform::GameLoop& loop, Platform::Task<T>& task, int maxFrames = 20000) {
  for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
    loop.Frame(Platform::GameLoop::DefaultFixedDeltaTime);
    if (!task.IsCompleted()) loop.Dispatcher().WaitUntilPending(std::chrono::milliseconds(1));
  }
  return task.IsCompleted();
}

}  // namespace Velmora::Testing

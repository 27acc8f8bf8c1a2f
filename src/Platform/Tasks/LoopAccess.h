#pragma once
// The loop that task waits run on.
#include "Platform/Core/Exceptions.h"
#include "Platform/Loop/GameLoop.h"

namespace Velmora::Platform::Detail {

inline GameLoop& CurrentLoop() {
  GameLoop* loop = GameLoop::Current();
  if (!loop) throw InvalidOperationException("No game loop is running");
  return *loop;
}

}  // namespace Velmora::Platform::Detail

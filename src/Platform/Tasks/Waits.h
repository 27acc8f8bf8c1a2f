#pragma once
// Short waits on the current game loop, resumed on the main thread in the frame's task phase
// (after the fixed steps, before Update), in the order they began. With a token, a wait that is
// cancelled, already or meanwhile, ends with OperationCanceledException at the next check; so
// does every wait still pending when the loop is destroyed.
#include <cstdint>
#include <functional>

#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {

// Ends in the next frame.
Task<void> NextFrame(CancellationToken token = {});
// Ends once game time has moved on by `milliseconds` (time scale applies); negative throws.
Task<void> Delay(std::int64_t milliseconds, CancellationToken token = {});
// Ends once real time has moved on by `milliseconds`, whatever the time scale.
Task<void> DelayRealtime(std::int64_t milliseconds, CancellationToken token = {});
// Ends when the condition holds: checked when the wait begins, then once per frame. A
// condition that throws fails the wait with that error.
Task<void> WaitUntil(std::function<bool()> condition, CancellationToken token = {});

}  // namespace Velmora::Platform

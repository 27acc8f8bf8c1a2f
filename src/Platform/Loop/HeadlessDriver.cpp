/*
 * Steps a loop by count or until a condition holds, passing the same frame length each time.
 */
#include "Platform/Loop/HeadlessDriver.h"

#include <string>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {
void CheckCount(int count) {
  if (count < 0) throw ArgumentOutOfRangeException("Count must be 0 or more: " + std::to_string(count));
}
}  // namespace

void HeadlessDriver::RunFrames(int count, double frameSeconds) {
  CheckCount(count);
  // The quit test is repeated before each frame, so a quit in frame 2 of 5 leaves three unrun.
  for (int i = 0; i < count && !loop_.IsQuitting(); ++i) loop_.Frame(frameSeconds);
}

bool HeadlessDriver::RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds patience,
                                    double frameSeconds) {
  // Tested before waiting, so a condition that already holds costs no frame.
  while (!done()) {
    if (!loop_.Dispatcher().WaitUntilPending(patience)) return false;
    loop_.Frame(frameSeconds);
  }
  return true;
}

void HeadlessDriver::RunFixedSteps(int count) {
  CheckCount(count);
  for (int i = 0; i < count; ++i) loop_.AdvanceFixedStep();
}

}  // namespace Velmora::Platform

/*
 * Each call reads the system clock anew, so successive results can go backward.
 */
#include "Platform/Time/UtcClock.h"

#include <chrono>

namespace Velmora::Platform {

DateTime SystemUtcClock::UtcNow() const {
  return DateTime::FromSystemClock(std::chrono::system_clock::now());
}

}  // namespace Velmora::Platform

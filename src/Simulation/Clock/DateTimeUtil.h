#pragma once
// Durations for display: at most numComponents parts, largest first, zero parts skipped
// ("1d 2h 3m 4s", "2h 4s", "0s").
#include <cstdint>
#include <string>

#include "Platform/Time/TimeSpan.h"

namespace Velmora::Mintwell {

class DateTimeUtil {
 public:
  // Stops after days, hours or minutes with a trailing blank when numComponents runs out;
  // numComponents <= 0 gives the span's constant form ("00:05:00").
  static std::string ToString(const Velmora::Platform::TimeSpan& timeSpan, int32_t numComponents);
};

}  // namespace Velmora::Mintwell

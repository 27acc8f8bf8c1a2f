/*
 * Collects a format string from the parts above zero, then has TimeSpan render it once; the
 * backslashes make unit letters and blanks literal.
 */
#include "Simulation/Clock/DateTimeUtil.h"

namespace Velmora::Mintwell {

std::string DateTimeUtil::ToString(const Velmora::Platform::TimeSpan& timeSpan, int32_t numComponents) {
  std::string format;
  if (numComponents > 0) {
    const int components[] = {timeSpan.Days(), timeSpan.Hours(), timeSpan.Minutes()};
    const char* parts[] = {"d\\d\\ ", "h\\h\\ ", "m\\m\\ "};
    for (int i = 0; i < 3; ++i) {
      if (components[i] <= 0) continue;
      format += parts[i];
      // One day and five minutes with numComponents 2 skips the hours and gives "1d 5m ".
      if (--numComponents == 0) return timeSpan.ToString(format);
    }
    if (timeSpan.Seconds() > 0 || format.empty()) format += "s\\s";
  }
  return format.empty() ? timeSpan.ToString() : timeSpan.ToString(format);
}

}  // namespace Velmora::Mintwell

/*
 * Checks how a time span is written as its largest non-zero parts, up to a given count.
 */
#include <gtest/gtest.h>

#include "Simulation/Clock/DateTimeUtil.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::TimeSpan;

TEST(DateTimeUtilTest, WritesTheLargestNonZeroParts) {
  struct Case {
    TimeSpan span;
    int32_t numComponents;
    const char* text;
  };
  // Zero parts are skipped without using up the count, so 2h 0m 4s with two parts gives "2h 4s". A
  // count of 0 or less gives the clock form.
  const Case cases[] = {
      {TimeSpan(1, 2, 3, 4), 4, "1d 2h 3m 4s"},
      {TimeSpan(1, 2, 3, 4), 2, "1d 2h "},
      {TimeSpan(1, 2, 3, 4), 1, "1d "},
      {TimeSpan(0, 2, 0, 4), 2, "2h 4s"},
      {TimeSpan(0, 2, 0, 0), 3, "2h "},
      {TimeSpan(3, 0, 0, 0), 4, "3d "},
      {TimeSpan(0, 0, 59, 59, 999), 4, "59m 59s"},
      {TimeSpan(0, 0, 0, 0, 999), 4, "0s"},
      {TimeSpan(), 4, "0s"},
      {TimeSpan(0, 0, 5, 0), 0, "00:05:00"},
      {TimeSpan(1, 2, 3, 4), -1, "1.02:03:04"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTimeUtil::ToString(c.span, c.numComponents), c.text) << c.text;
  }
}

}  // namespace
}  // namespace Velmora::Mintwell

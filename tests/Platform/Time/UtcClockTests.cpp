/*
 * Checks the two clocks behind IUtcClock: a manual one that stands still until Advance or Set
 * moves it, and a system one that reads real time. Code given the interface can therefore run on
 * either.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Platform/Core/Exceptions.h"
#include "Platform/Time/UtcClock.h"

namespace Velmora::Platform {
namespace {

TEST(ManualUtcClockTest, MovesOnlyWhenTold) {
  ManualUtcClock clock(DateTime(2024, 5, 10, 23, 59, 0));
  EXPECT_EQ(clock.UtcNow(), DateTime(2024, 5, 10, 23, 59, 0));
  // Reading must not move the clock, so two reads in a row agree.
  EXPECT_EQ(clock.UtcNow(), clock.UtcNow());

  clock.Advance(TimeSpan::FromMinutes(2));  // across the UTC day
  EXPECT_EQ(clock.UtcNow(), DateTime(2024, 5, 11, 0, 1, 0));
  EXPECT_NE(clock.UtcNow().Date(), DateTime(2024, 5, 10));

  clock.Advance(-TimeSpan::FromHours(1));  // a device clock set back
  EXPECT_EQ(clock.UtcNow(), DateTime(2024, 5, 10, 23, 1, 0));

  clock.Set(DateTime(2030, 1, 1));
  EXPECT_EQ(clock.UtcNow(), DateTime(2030, 1, 1));
}

TEST(ManualUtcClockTest, MovingPastTheRangeThrowsAndKeepsTime) {
  ManualUtcClock clock(DateTime::MaxValue());
  // The failure comes from the DateTime range, hence this exception type, and the stored time must
  // survive it.
  EXPECT_THROW(clock.Advance(TimeSpan(1)), ArgumentOutOfRangeException);
  EXPECT_EQ(clock.UtcNow(), DateTime::MaxValue());
}

TEST(SystemUtcClockTest, ReadsTheDeviceClock) {
  const SystemUtcClock clock;
  // Real time can't be compared with a fixed value, so the reading is bracketed by two direct
  // ones. This holds as long as the system clock isn't set back during the test.
  const auto before = DateTime::FromSystemClock(std::chrono::system_clock::now());
  const DateTime now = clock.UtcNow();
  const auto after = DateTime::FromSystemClock(std::chrono::system_clock::now());
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  const IUtcClock& injected = clock;
  EXPECT_GE(injected.UtcNow(), now);
}

}  // namespace
}  // namespace Velmora::Platform

/*
 * Pins down a DateTime as a count of 100 ns ticks from the start of year 1, with calendar fields
 * worked out from that count. The parameterized suite checks fields to ticks and back against
 * fixed numbers, and a day-by-day walk checks the steps in between. The other tests cover
 * arithmetic with TimeSpan, the 64-bit binary form, the system clock and ISO text. Anything
 * outside MinValue to MaxValue must throw rather than wrap or clamp.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Exceptions.h"
#include "Platform/Time/DateTime.h"

namespace Velmora::Platform {
namespace {

struct CalendarCase {
  int year, month, day, hour, minute, second, millisecond;
  // Expected count of 100 ns ticks. Noon on 2000-02-29 is 59.5 days after 2000-01-01, so it adds
  // 59.5 * 864000000000 = 51408000000000 to that row's value.
  int64_t ticks;
};

class DateTimeCalendar : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(DateTimeCalendar, FieldsAndTicksAgree) {
  const auto& c = GetParam();
  const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
  EXPECT_EQ(t.Ticks(), c.ticks);
  // The way back starts from the literal rather than from t, so a mistake shared by both
  // directions can't cancel itself out.
  const DateTime back(c.ticks);
  EXPECT_EQ(back.Year(), c.year);
  EXPECT_EQ(back.Month(), c.month);
  EXPECT_EQ(back.Day(), c.day);
  EXPECT_EQ(back.Hour(), c.hour);
  EXPECT_EQ(back.Minute(), c.minute);
  EXPECT_EQ(back.Second(), c.second);
  EXPECT_EQ(back.Millisecond(), c.millisecond);
}

// The first and last rows sit at the edges of the range. The last stops at 999 ms, which is 9999
// ticks short of MaxTicks, because the constructor's finest field is the millisecond.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeCalendar,
                         ::testing::Values(CalendarCase{1, 1, 1, 0, 0, 0, 0, 0},
                                           CalendarCase{1970, 1, 1, 0, 0, 0, 0, 621355968000000000},
                                           CalendarCase{2000, 1, 1, 0, 0, 0, 0, 630822816000000000},
                                           CalendarCase{2000, 2, 29, 12, 0, 0, 0, 630874224000000000},
                                           CalendarCase{2024, 5, 10, 3, 59, 59, 0, 638509103990000000},
                                           CalendarCase{9999, 12, 31, 23, 59, 59, 999, 3155378975999990000}));

// Walks day by day through leap years, century years and 400-year cycles against a plain counter.
TEST(DateTimeTest, EveryDayOfFourCenturiesHasTheRightDate) {
  int year = 1899, month = 1, day = 1;
  DateTime t(1899, 1, 1);
  // The walk covers 1899 through 2300, so it meets 1900, 2100, 2200 and 2300, which have no 29
  // February, and 2000, which has one. ASSERT stops at the first wrong day; EXPECT would repeat
  // the failure for the days after it.
  while (year < 2301) {
    ASSERT_EQ(t.Year(), year) << t.ToString();
    ASSERT_EQ(t.Month(), month) << t.ToString();
    ASSERT_EQ(t.Day(), day) << t.ToString();
    t = t.AddDays(1);
    // Only the month length comes from DateTime here; the roll into the next month and year is
    // counted by hand, so AddDays and the field getters are checked against something independent.
    if (++day > DateTime::DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
}

TEST(DateTimeTest, LeapYearsAndDayOfYear) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  // 2100 divides by 4 and by 100 but not by 400, so February keeps 28 days and the day after 28
  // February 2100 is 1 March.
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
  EXPECT_EQ(DateTime(2100, 2, 28).AddDays(1), DateTime(2100, 3, 1));
}

TEST(DateTimeTest, BadFieldsThrow) {
  struct Fields {
    int y, mo, d, h, mi, s, ms;
  };
  // Each row breaks one field and keeps the others valid, so a missing check on that field shows
  // up alone. Fields must be refused, not carried over: hour 24 is an error here, while TimeSpan
  // accepts 90 minutes.
  for (const Fields& f :
       {Fields{2023, 2, 29, 0, 0, 0, 0}, Fields{2024, 13, 1, 0, 0, 0, 0}, Fields{2024, 0, 1, 0, 0, 0, 0},
        Fields{2024, 4, 31, 0, 0, 0, 0}, Fields{2024, 1, 0, 0, 0, 0, 0}, Fields{0, 1, 1, 0, 0, 0, 0},
        Fields{10000, 1, 1, 0, 0, 0, 0}, Fields{2024, 1, 1, 24, 0, 0, 0}, Fields{2024, 1, 1, 0, 60, 0, 0},
        Fields{2024, 1, 1, 0, 0, -1, 0}, Fields{2024, 1, 1, 0, 0, 0, 1000}}) {
    EXPECT_THROW(DateTime(f.y, f.mo, f.d, f.h, f.mi, f.s, f.ms), ArgumentOutOfRangeException)
        << f.y << "-" << f.mo << "-" << f.d << " " << f.h << ":" << f.mi << ":" << f.s << "." << f.ms;
  }
  // The tick constructor has its own bounds: 0 and MaxTicks are the last accepted values, and one
  // step past either end throws.
  EXPECT_THROW(DateTime(int64_t{-1}), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
}

TEST(DateTimeTest, DateAndTimeOfDay) {
  const DateTime t(2024, 5, 10, 23, 59, 59, 999);
  EXPECT_EQ(t.Date(), DateTime(2024, 5, 10));
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 23, 59, 59, 999));
  // One more millisecond after 23:59:59.999 lands exactly on midnight, which already belongs to
  // the new day.
  EXPECT_EQ((t + TimeSpan::FromMilliseconds(1)).Date(), DateTime(2024, 5, 11));
  EXPECT_EQ(DateTime(2024, 5, 10).Date(), DateTime(2024, 5, 10));
}

TEST(DateTimeTest, ArithmeticWithSpans) {
  const DateTime start(2024, 5, 10, 4, 0, 0);
  EXPECT_EQ(start + TimeSpan::FromHours(20), DateTime(2024, 5, 11));
  EXPECT_EQ(start - TimeSpan::FromHours(5), DateTime(2024, 5, 9, 23, 0, 0));
  EXPECT_EQ(DateTime(2024, 5, 11) - start, TimeSpan::FromHours(20));
  // Subtracting a later date gives a negative span: 20 hours are 72000000 ms.
  EXPECT_EQ((start - DateTime(2024, 5, 11)).TotalMilliseconds(), -72000000.0);
  EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 5, 11, 16, 0, 0));
  EXPECT_EQ(start.AddSeconds(-0.5), DateTime(2024, 5, 10, 3, 59, 59, 500));
  // 365 days reach the same date in 2025 because the leap day of 2024 is already past on 10 May.
  EXPECT_EQ(start.AddSeconds(86400.0 * 365), DateTime(2025, 5, 10, 4, 0, 0));
  EXPECT_EQ(start.AddMinutes(90), DateTime(2024, 5, 10, 5, 30, 0));
  // Fractions of a millisecond survive down to the tick: 1.25 ms * 10000 = 12500 ticks.
  EXPECT_EQ(start.AddMilliseconds(1.25).Ticks() - start.Ticks(), 12500);
  DateTime moving = start;
  moving += TimeSpan::FromDays(1);
  EXPECT_EQ(moving, DateTime(2024, 5, 11, 4, 0, 0));
  EXPECT_LT(start, moving);
}

TEST(DateTimeTest, ArithmeticOutOfRangeThrows) {
  EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), ArgumentOutOfRangeException);
  // This sum still fits in int64, since MinValue is tick 0, so checking for integer overflow isn't
  // enough; the result must also be compared with MaxTicks.
  EXPECT_THROW(DateTime::MinValue() + TimeSpan::MaxValue(), ArgumentOutOfRangeException);
  // 1e10 days are 8.64e21 ticks, beyond int64, so the range has to be checked before the double is
  // converted. The Add methods report this and NaN as ArgumentOutOfRangeException, where the
  // TimeSpan factories throw OverflowException and ArgumentException.
  EXPECT_THROW(DateTime::MinValue().AddDays(1e10), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(std::numeric_limits<double>::quiet_NaN()),
               ArgumentOutOfRangeException);
}

TEST(DateTimeTest, BinaryFormMarksUtcInBit62) {
  const DateTime t(2024, 5, 10, 3, 59, 59);
  const int64_t binary = t.ToBinary();
  // MaxTicks is below 2^62, so the tick count never reaches the flag bit and the OR loses nothing.
  EXPECT_EQ(binary, t.Ticks() | (int64_t{1} << 62));
  EXPECT_EQ(binary, 5250195122417387904);
  EXPECT_EQ(DateTime::FromBinary(binary), t);
  EXPECT_EQ(DateTime::FromBinary(DateTime::MaxValue().ToBinary()), DateTime::MaxValue());
  EXPECT_EQ(DateTime::FromBinary(0), DateTime::MinValue());
  // A value without a kind holds plain ticks; a local one holds its UTC ticks.
  EXPECT_EQ(DateTime::FromBinary(t.Ticks()), t);
  // The top bit is set through uint64_t because shifting a signed 1 into the sign bit isn't
  // portable. The resulting number is negative, yet the flag must be masked off and the ticks read
  // as they are.
  EXPECT_EQ(
      DateTime::FromBinary(static_cast<int64_t>(static_cast<uint64_t>(t.Ticks()) | (uint64_t{1} << 63))), t);
  EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), ArgumentException);
  // All 62 low bits set make 4611686018427387903, which has no flag but is more than MaxTicks.
  EXPECT_THROW(DateTime::FromBinary((int64_t{1} << 62) - 1), ArgumentException);
}

TEST(DateTimeTest, SystemClockConversions) {
  using namespace std::chrono;
  EXPECT_EQ(DateTime::FromSystemClock(system_clock::time_point()), DateTime::UnixEpoch());
  const auto later =
      system_clock::time_point(duration_cast<system_clock::duration>(seconds(1) + nanoseconds(1234)));
  // One second is 10000000 ticks, and 1234 ns hold 12 whole ticks; the remaining 34 ns are
  // dropped.
  EXPECT_EQ(DateTime::FromSystemClock(later).Ticks(), DateTime::UnixEpochTicks + 10000012);
  // Before the epoch sub-tick remainders round down, not toward the epoch.
  const auto before = system_clock::time_point(duration_cast<system_clock::duration>(nanoseconds(-1)));
  EXPECT_EQ(DateTime::FromSystemClock(before).Ticks(), DateTime::UnixEpochTicks - 1);
  const DateTime t(2024, 5, 10, 3, 59, 59, 123);
  // ToSystemClock counts in ticks rather than in the clock's own unit, so the result is cast
  // before it goes back in.
  EXPECT_EQ(DateTime::FromSystemClock(time_point_cast<system_clock::duration>(t.ToSystemClock())), t);
  // A 64-bit nanosecond count reaches only about 292 years from 1970, so year 1 can be expressed
  // only because the time point keeps the tick as its unit.
  EXPECT_EQ(DateTime::MinValue().ToSystemClock().time_since_epoch().count(), -DateTime::UnixEpochTicks);
}

TEST(DateTimeTest, IsoText) {
  // The fraction has seven digits, one per tick decimal, and isn't shortened even when it is zero.
  EXPECT_EQ(DateTime(2024, 5, 10, 3, 59, 59, 123).ToString(), "2024-05-10T03:59:59.1230000Z");
  EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01T00:00:00.0000000Z");
}

}  // namespace
}  // namespace Velmora::Platform

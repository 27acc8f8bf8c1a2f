/*
 * Pins down TimeSpan as a signed 64-bit count of 100 ns ticks, along with the text it writes.
 * Three table-driven suites check the split into components, the conversion from fractional units
 * and the standard and custom formats. Plain tests cover totals, overflow and refused input.
 * Arithmetic has to throw at the ends of the range instead of wrapping, and a malformed format has
 * to throw instead of being written out literally.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Platform/Core/Exceptions.h"
#include "Platform/Time/TimeSpan.h"

namespace Velmora::Platform {
namespace {

struct ComponentsCase {
  // The constructor depends on the number of arguments: one is ticks, three are hours, minutes and
  // seconds, four put days in front, and five add milliseconds at the end.
  TimeSpan span;
  int days, hours, minutes, seconds, milliseconds;
  const char* constant;
};

class TimeSpanComponents : public ::testing::TestWithParam<ComponentsCase> {};

// For a negative span each nonzero component carries the sign, but the text has a single leading
// minus: -90 minutes give -1 and -30, written as -01:30:00. The constant form leaves out zero days
// and a zero fraction, and otherwise writes all seven fraction digits.
TEST_P(TimeSpanComponents, SplitsAndWritesConstantForm) {
  const auto& c = GetParam();
  EXPECT_EQ(c.span.Days(), c.days);
  EXPECT_EQ(c.span.Hours(), c.hours);
  EXPECT_EQ(c.span.Minutes(), c.minutes);
  EXPECT_EQ(c.span.Seconds(), c.seconds);
  EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
  EXPECT_EQ(c.span.ToString(), c.constant);
  EXPECT_EQ(c.span.ToString("c"), c.constant);
}

// MinValue is the hard row: its magnitude ends in 808, one more than int64 can hold as a positive
// number, so its text can't be made by negating the ticks first. A single tick has 0 milliseconds,
// yet still shows in the fraction.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSpanComponents,
    ::testing::Values(
        ComponentsCase{TimeSpan(), 0, 0, 0, 0, 0, "00:00:00"},
        ComponentsCase{TimeSpan(0, 5, 0), 0, 0, 5, 0, 0, "00:05:00"},
        ComponentsCase{TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5, "1.02:03:04.0050000"},
        ComponentsCase{TimeSpan(0, 90, 0), 0, 1, 30, 0, 0, "01:30:00"},  // fields may overflow
        ComponentsCase{TimeSpan(1), 0, 0, 0, 0, 0, "00:00:00.0000001"},
        ComponentsCase{-TimeSpan(0, 90, 0), 0, -1, -30, 0, 0, "-01:30:00"},
        ComponentsCase{TimeSpan(-1, 0, 0, 0, -500), -1, 0, 0, 0, -500, "-1.00:00:00.5000000"},
        ComponentsCase{TimeSpan::MaxValue(), 10675199, 2, 48, 5, 477, "10675199.02:48:05.4775807"},
        ComponentsCase{TimeSpan::MinValue(), -10675199, -2, -48, -5, -477, "-10675199.02:48:05.4775808"}));

struct FromCase {
  TimeSpan actual;
  int64_t ticks;
};

class TimeSpanFrom : public ::testing::TestWithParam<FromCase> {};

// Whatever is left below one tick is cut off, not rounded: -1.00000005 s is -10000000.5 ticks and
// becomes -10000000.
TEST_P(TimeSpanFrom, KeepsTicksTruncatedTowardZero) {
  EXPECT_EQ(GetParam().actual.Ticks(), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeSpanFrom,
                         ::testing::Values(FromCase{TimeSpan::FromMilliseconds(1.5), 15000},
                                           FromCase{TimeSpan::FromMilliseconds(90061000), 900610000000},
                                           FromCase{TimeSpan::FromMilliseconds(-16), -160000},
                                           FromCase{TimeSpan::FromSeconds(0.0000001), 1},
                                           FromCase{TimeSpan::FromSeconds(-1.00000005), -10000000},
                                           FromCase{TimeSpan::FromMinutes(-2), -1200000000},
                                           FromCase{TimeSpan::FromHours(1.5), 54000000000},
                                           FromCase{TimeSpan::FromDays(1), 864000000000},
                                           FromCase{TimeSpan::FromDays(0.25), 216000000000}));

TEST(TimeSpanTest, FromRejectsNaNAndOutOfRange) {
  EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), ArgumentException);
  EXPECT_THROW(TimeSpan::FromDays(1e300), OverflowException);
  EXPECT_THROW(TimeSpan::FromMilliseconds(-std::numeric_limits<double>::infinity()), OverflowException);
  // The largest span is 10675199 days and a little under three hours, so 10675200 days can't be
  // represented at all; adding zero plays no part in the overflow.
  EXPECT_THROW(TimeSpan(0, 0, 0, 0, 0) + TimeSpan::FromDays(10675200), OverflowException);
}

TEST(TimeSpanTest, TotalsAreFractional) {
  // 1 day and 12 hours. Totals express the whole span in one unit, so TotalHours is 36 where the
  // Hours component is 12.
  const TimeSpan span(1, 12, 0, 0);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 36.0);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160.0);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600.0);
  EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 129600000.0);
  EXPECT_DOUBLE_EQ(TimeSpan(1).TotalMilliseconds(), 0.0001);
  EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(-2500).TotalSeconds(), -2.5);
}

TEST(TimeSpanTest, ArithmeticAndOverflow) {
  EXPECT_EQ(TimeSpan(0, 1, 0) + TimeSpan(0, 0, 30), TimeSpan(0, 1, 30));
  EXPECT_EQ(TimeSpan(0, 1, 0) - TimeSpan(0, 2, 0), -TimeSpan(0, 1, 0));
  EXPECT_LT(TimeSpan(-1), TimeSpan());
  EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
  EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), OverflowException);
  // MinValue has no positive counterpart, so both negation and Duration must refuse it.
  EXPECT_THROW(-TimeSpan::MinValue(), OverflowException);
  EXPECT_THROW(TimeSpan::MinValue().Duration(), OverflowException);
  TimeSpan kept = TimeSpan::MaxValue();
  // The sum has to be checked before it is stored: after the throw, kept still holds its old
  // value.
  EXPECT_THROW(kept += TimeSpan(1), OverflowException);
  EXPECT_EQ(kept, TimeSpan::MaxValue());
}

struct FormatCase {
  TimeSpan span;
  const char* format;
  const char* expected;
};

class TimeSpanFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimeSpanFormat, WritesFormat) {
  const auto& c = GetParam();
  // The format is streamed into the message because a row is otherwise reported only by its index.
  EXPECT_EQ(c.span.ToString(c.format), c.expected) << "format " << c.format;
}

// 1 day 3:16:50.5. The half second shows which formats trim the fraction, and the one-digit hour
// shows which ones pad.
const TimeSpan kSample(1, 3, 16, 50, 500);
const TimeSpan kCountdown(1, 2, 3, 4);

// "g" writes the shortest form, without zero days, hour padding or trailing fraction zeros. "G"
// always writes the days, two-digit hours and seven fraction digits. Both separate days with a
// colon, where the constant form uses a dot.
INSTANTIATE_TEST_SUITE_P(Standard, TimeSpanFormat,
                         ::testing::Values(FormatCase{kSample, "c", "1.03:16:50.5000000"},
                                           FormatCase{kSample, "t", "1.03:16:50.5000000"},
                                           FormatCase{kSample, "g", "1:3:16:50.5"},
                                           FormatCase{kSample, "G", "1:03:16:50.5000000"},
                                           FormatCase{-kSample, "g", "-1:3:16:50.5"},
                                           FormatCase{TimeSpan(0, 5, 0), "g", "0:05:00"},
                                           FormatCase{TimeSpan(0, 5, 0), "G", "0:00:05:00.0000000"},
                                           FormatCase{TimeSpan(0, 5, 0), "", "00:05:00"}));

// In custom formats a repeated letter sets the minimum width, and literals need a backslash or
// quotes. A percent sign lets one letter stand alone as a custom format. "F" drops trailing zeros
// where "f" keeps them, but an escaped point before it stays, so 5 s with FFF gives "05.".
INSTANTIATE_TEST_SUITE_P(
    Custom, TimeSpanFormat,
    ::testing::Values(
        // The duration texts of the countdowns.
        FormatCase{kCountdown, "d\\d\\ h\\h\\ m\\m\\ s\\s", "1d 2h 3m 4s"},
        FormatCase{kCountdown, "d\\d\\ h\\h\\ ", "1d 2h "},
        FormatCase{TimeSpan(2, 0, 4), "h\\h\\ s\\s", "2h 4s"}, FormatCase{TimeSpan(), "s\\s", "0s"},
        FormatCase{TimeSpan(0, 5, 0), "hh\\:mm\\:ss", "00:05:00"},
        // Hours are the hours component: a whole day does not show.
        FormatCase{TimeSpan(26, 0, 0), "hh\\:mm\\:ss", "02:00:00"}, FormatCase{kCountdown, "%h", "2"},
        FormatCase{kCountdown, "%d", "1"}, FormatCase{kCountdown, "dddd", "0001"},
        FormatCase{kCountdown, "hh':'mm\"h\"", "02:03h"}, FormatCase{kSample, "ss\\.fff", "50.500"},
        FormatCase{kSample, "ss\\.FFF", "50.5"}, FormatCase{TimeSpan(0, 0, 5), "ss\\.FFF", "05."},
        FormatCase{TimeSpan(1234567), "fffffff", "1234567"}, FormatCase{TimeSpan(1234567), "ff", "12"},
        FormatCase{TimeSpan(1234567), "%F", "1"},
        // Custom formats carry no sign of their own.
        FormatCase{-kCountdown, "d\\.hh\\:mm", "1.02:03"}, FormatCase{-kCountdown, "\\-d\\.hh", "-1.02"}));

TEST(TimeSpanTest, BadFormatsThrow) {
  // The rows cover letters repeated too often, unknown letters, a colon that isn't escaped, a
  // quote left open, a backslash with nothing after it, and a percent sign without a letter to
  // apply to. "d" and "h" fail because a single letter is looked up as a standard format; "%d" and
  // "%h" are the custom spelling.
  for (const char* format : {"hhh", "mmm", "sss", "ddddddddd", "ffffffff", "x", "hh:mm", "d", "h", "'abc",
                             "hh\\", "%", "%%", "y"}) {
    EXPECT_THROW(kCountdown.ToString(format), FormatException) << "format " << format;
  }
}

}  // namespace
}  // namespace Velmora::Platform

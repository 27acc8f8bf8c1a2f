/*
 * Converts between a single tick count and calendar fields, and checks that every result stays in
 * range. Calendar input goes through DateToTicks and TimeToTicks, and DatePart reverses the date
 * half for the getters and ToString. The Add methods turn their argument into ticks and meet in
 * AddTicks, which does the overflow and range checks. Since ticks_ is never negative, plain
 * division and remainder split it correctly.
 */
#include "Platform/Time/DateTime.h"

#include <cmath>
#include <cstdio>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

// Entry m - 1 is the number of days before month m, and entry m the number through its end. March
// of a common year starts at entry 2, which is 59.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int kDaysPer400Years = 146097;
// Four of these make 146096, one day short of 400 years, and four common years fall one day short
// of kDaysPer4Years. DatePart has to correct for both.
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
constexpr int kDaysPerYear = 365;

constexpr int64_t kKindUtc = int64_t{1} << 62;
// Unsigned because bit 63 does not fit a positive int64_t.
constexpr uint64_t kKindLocal = uint64_t{1} << 63;
constexpr int64_t kTicksMask = kKindUtc - 1;

constexpr const char* kUnrepresentable =
    "The added or subtracted value results in an un-representable DateTime.";

bool InRange(int64_t ticks) { return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks; }

// Returns its argument so that the check can run inside a member initializer.
int64_t CheckedTicks(int64_t ticks, const char* message) {
  if (!InRange(ticks)) throw ArgumentOutOfRangeException(message);
  return ticks;
}

int64_t DateToTicks(int year, int month, int day) {
  // The month is tested before DaysInMonth is called, so a bad month gets this message rather than
  // the one thrown there.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DateTime::DaysInMonth(year, month)) {
    throw ArgumentOutOfRangeException(
        "Year, Month, and Day parameters describe an un-representable DateTime: " + std::to_string(year) +
        "-" + std::to_string(month) + "-" + std::to_string(day));
  }
  const int64_t y = year - 1;
  const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // Days in the y full years before this one, with their leap days, then the days before this
  // date. For 1970-01-01 y is 1969: 718685 + 492 - 19 + 4 = 719162 days, which gives
  // UnixEpochTicks.
  const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw ArgumentOutOfRangeException(
        "Hour, Minute, Second and Millisecond parameters describe an un-representable "
        "DateTime: " +
        std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second) + "." +
        std::to_string(millisecond));
  }
  // At most one millisecond short of a full day, so adding it to a valid date cannot pass
  // MaxTicks.
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
         second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// Whole units plus the fraction, each to the tick, so large day counts keep their precision.
int64_t UnitsToTicks(double value, int64_t ticksPerUnit) {
  // For days the limit is 3652058 + 1, so the cast and the multiplication below cannot overflow.
  // NaN needs its own test because it compares false with everything.
  const double limit = static_cast<double>(DateTime::MaxTicks / ticksPerUnit) + 1.0;
  if (std::isnan(value) || std::fabs(value) >= limit) throw ArgumentOutOfRangeException(kUnrepresentable);
  const double whole = std::trunc(value);
  // Both parts carry the sign of the value: -1.5 days is -1 day and -0.5 day.
  return static_cast<int64_t>(whole) * ticksPerUnit + static_cast<int64_t>((value - whole) * ticksPerUnit);
}

}  // namespace

DateTime::DateTime(int64_t ticks)
    : ticks_(CheckedTicks(ticks,
                          "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.")) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)) {}

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point time) {
  // Rounds down, not toward zero, so instants before 1970 also move to the earlier tick. A time 50
  // ns before the epoch becomes tick -1, not 0.
  const auto sinceEpoch = std::chrono::floor<TickDuration>(time.time_since_epoch());
  return DateTime(UnixEpochTicks + sinceEpoch.count());
}

DateTime::TickTimePoint DateTime::ToSystemClock() const {
  return TickTimePoint(TickDuration(ticks_ - UnixEpochTicks));
}

// MaxTicks is below 2^62, so the kind bit never overlaps the ticks.
int64_t DateTime::ToBinary() const { return ticks_ | kKindUtc; }

DateTime DateTime::FromBinary(int64_t data) {
  int64_t ticks = data & kTicksMask;
  if ((static_cast<uint64_t>(data) & kKindLocal) != 0 && ticks > kKindUtc - TimeSpan::TicksPerDay) {
    ticks -= kKindUtc;  // a local value just before year 1 wraps
  }
  // Checked here so that bad data raises ArgumentException; the constructor would throw
  // ArgumentOutOfRangeException.
  if (!InRange(ticks)) {
    throw ArgumentException(
        "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks "
        "and DateTime.MaxValue.Ticks: " +
        std::to_string(data));
  }
  return DateTime(ticks);
}

// 2000 and 2024 are leap years, 1900 is not.
bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12)
    throw ArgumentOutOfRangeException("Month must be between one and twelve: " + std::to_string(month));
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

// Peels off 400-, 100-, 4- and 1-year blocks from the zero-based day number. For 2000-12-31,
// 146096 days remain after four 400-year blocks; y100 and y1 both come out as 4 and are cut to 3,
// leaving n = 365, day 366 of 2000.
void DateTime::DatePart(int& year, int& month, int& day, int& dayOfYear) const {
  int n = static_cast<int>(ticks_ / TimeSpan::TicksPerDay);
  const int y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  int y100 = n / kDaysPer100Years;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  const int y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int y1 = n / kDaysPerYear;
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * kDaysPerYear;
  year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  dayOfYear = n + 1;
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // n / 32 never overshoots because no month is longer than 31 days, so the loop only moves
  // forward. In a common year n = 59 starts at month 2, moves to 3 and gives 1 March.
  int m = (n >> 5) + 1;
  while (n >= days[m]) ++m;
  month = m;
  day = n - days[m - 1] + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

// Each calendar getter repeats the whole DatePart split; ToString calls it once for all its date
// fields.
int DateTime::Year() const {
  int y, m, d, doy;
  DatePart(y, m, d, doy);
  return y;
}

int DateTime::Month() const {
  int y, m, d, doy;
  DatePart(y, m, d, doy);
  return m;
}

int DateTime::Day() const {
  int y, m, d, doy;
  DatePart(y, m, d, doy);
  return d;
}

int DateTime::DayOfYear() const {
  int y, m, d, doy;
  DatePart(y, m, d, doy);
  return doy;
}

int DateTime::Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  int64_t result = 0;
  // The overflow test comes first because InRange means nothing for a wrapped sum.
  if (__builtin_add_overflow(ticks_, ticks, &result) || !InRange(result)) {
    throw ArgumentOutOfRangeException(kUnrepresentable);
  }
  return DateTime(result);
}

// A negative value moves back in time. The fraction is cut to whole ticks, here and in the methods
// below.
DateTime DateTime::AddMilliseconds(double value) const {
  return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
  return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
  return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
  return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
  return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerDay));
}

std::string DateTime::ToString() const {
  int y, m, d, doy;
  DatePart(y, m, d, doy);
  char text[40];
  // The text is 28 characters long, so it fits the buffer. The cast matches %lld where int64_t is
  // a plain long.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", y, m, d, Hour(), Minute(),
                Second(), static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
  return text;
}

}  // namespace Velmora::Platform

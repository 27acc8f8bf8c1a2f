/*
 * Builds durations from components or floating-point units, does checked arithmetic on them and
 * formats them as text. Factories and constructors pass through FromDoubleTicks or FromUnits,
 * which reject values that do not fit 64-bit ticks. Formatting first breaks the ticks into
 * unsigned Parts with Split, then hands them to Constant, General or Custom according to the
 * format string. Failures are thrown as exceptions, and a failed += or -= leaves the object
 * unchanged.
 */
#include "Platform/Time/TimeSpan.h"

#include <cmath>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

constexpr const char* kOverflow = "TimeSpan overflowed because the duration is too long.";

TimeSpan FromDoubleTicks(double ticks) {
  // NaN would pass both limit comparisons below and reach the cast, which is undefined for it.
  if (std::isnan(ticks))
    throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  // INT64_MAX has no exact double and rounds up to this value. A result equal to it becomes
  // MaxValue since the cast would be undefined, while -2^63 converts exactly to MinValue.
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (ticks > kLimit || ticks < -kLimit) throw OverflowException(kOverflow);
  if (ticks == kLimit) return TimeSpan::MaxValue();
  return TimeSpan(static_cast<int64_t>(ticks));  // truncates toward zero
}

TimeSpan FromUnits(int64_t units, int64_t ticksPerUnit) {
  // Compares with the quotient before multiplying, so the product cannot overflow. For seconds the
  // limit is 922337203685 either way.
  if (units > INT64_MAX / ticksPerUnit || units < INT64_MIN / ticksPerUnit)
    throw OverflowException(kOverflow);
  return TimeSpan(units * ticksPerUnit);
}

// The parts of |ticks|, safe for MinValue.
struct Parts {
  // Holds the sign for the whole value; the other fields are magnitudes.
  bool negative;
  uint64_t days;
  int hours;
  int minutes;
  int seconds;
  int64_t fraction;  // ticks within the second, 0..9999999
};

Parts Split(int64_t ticks) {
  // Negating as unsigned gives 2^63 for MinValue, which int64_t cannot hold.
  const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const uint64_t perDay = TimeSpan::TicksPerDay;
  const uint64_t time = magnitude % perDay;
  return Parts{ticks < 0,
               magnitude / perDay,
               static_cast<int>(time / TimeSpan::TicksPerHour),
               static_cast<int>(time / TimeSpan::TicksPerMinute % 60),
               static_cast<int>(time / TimeSpan::TicksPerSecond % 60),
               static_cast<int64_t>(time % TimeSpan::TicksPerSecond)};
}

// The width is a minimum: 5 at width 2 gives "05", but 123 stays "123". The size test also keeps
// the subtraction from wrapping.
void AppendPadded(std::string& out, uint64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

// The first `digits` digits of a 7-digit tick fraction.
int64_t FractionDigits(int64_t fraction, int digits) {
  // Cuts rather than rounds: 1234567 at 3 digits gives 123.
  for (int i = digits; i < 7; ++i) fraction /= 10;
  return fraction;
}

// Days and fraction appear only when not zero, and the fraction always has seven digits. Minus 36
// hours gives "-1.12:00:00".
std::string Constant(const Parts& p) {
  std::string out = p.negative ? "-" : "";
  if (p.days != 0) {
    out += std::to_string(p.days);
    out += '.';
  }
  AppendPadded(out, p.hours, 2);
  out += ':';
  AppendPadded(out, p.minutes, 2);
  out += ':';
  AppendPadded(out, p.seconds, 2);
  if (p.fraction != 0) {
    out += '.';
    AppendPadded(out, p.fraction, 7);
  }
  return out;
}

// For 1 day, 2 hours, 3 minutes and 4.5 seconds the short form is "1:2:03:04.5" and the long form
// "1:02:03:04.5000000".
std::string General(const Parts& p, bool longForm) {
  std::string out = p.negative ? "-" : "";
  if (longForm || p.days != 0) {
    out += std::to_string(p.days);
    out += ':';
  }
  AppendPadded(out, p.hours, longForm ? 2 : 1);
  out += ':';
  AppendPadded(out, p.minutes, 2);
  out += ':';
  AppendPadded(out, p.seconds, 2);
  if (longForm) {
    out += '.';
    AppendPadded(out, p.fraction, 7);
  } else if (p.fraction != 0) {
    std::string digits;
    // Padding comes before trimming so that leading zeros survive: 500 ticks become "0000500",
    // then "00005".
    AppendPadded(digits, p.fraction, 7);
    digits.erase(digits.find_last_not_of('0') + 1);
    out += '.';
    out += digits;
  }
  return out;
}

// Being noreturn, it lets a switch case end in this call without a break or a return value.
[[noreturn]] void BadFormat(std::string_view format) {
  throw FormatException("Invalid TimeSpan format string: \"" + std::string(format) + "\"");
}

// The count is at least 1 for a valid pos, so Custom always advances.
size_t RepeatCount(std::string_view format, size_t pos) {
  size_t end = pos;
  while (end < format.size() && format[end] == format[pos]) ++end;
  return end - pos;
}

// Each case sets length to the number of format characters it used. The sign is not written: minus
// 90 minutes with "hh\:mm" gives "01:30".
std::string Custom(const Parts& p, std::string_view format) {
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    size_t length = 1;
    switch (c) {
      case 'd':
        length = RepeatCount(format, i);
        if (length > 8) BadFormat(format);
        // The run length is the minimum number of digits, so 12 days with "ddd" gives "012".
        AppendPadded(out, p.days, static_cast<int>(length));
        break;
      case 'h':
      case 'm':
      case 's': {
        length = RepeatCount(format, i);
        if (length > 2) BadFormat(format);
        const int value = c == 'h' ? p.hours : (c == 'm' ? p.minutes : p.seconds);
        AppendPadded(out, value, static_cast<int>(length));
        break;
      }
      case 'f':
      case 'F': {
        length = RepeatCount(format, i);
        if (length > 7) BadFormat(format);
        const int64_t value = FractionDigits(p.fraction, static_cast<int>(length));
        std::string digits;
        AppendPadded(digits, value, static_cast<int>(length));
        // With only zeros find_last_not_of returns npos, and npos + 1 wraps to 0, which erases the
        // whole string. An escaped point before it stays in the output.
        if (c == 'F') digits.erase(digits.find_last_not_of('0') + 1);  // all zeros: nothing
        out += digits;
        break;
      }
      case '\'':
      case '"': {
        // Only the same quote character closes the text, so the other kind can appear inside it,
        // and a backslash there is copied as it is.
        const size_t close = format.find(c, i + 1);
        if (close == std::string_view::npos) BadFormat(format);
        out.append(format.substr(i + 1, close - i - 1));
        length = close - i + 1;
        break;
      }
      case '\\':
        if (i + 1 >= format.size()) BadFormat(format);
        out += format[i + 1];
        length = 2;
        break;
      case '%':
        // "%h" is the one-letter custom format h; the letter itself is read on the next pass.
        if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat(format);
        // Length stays 1, so only the percent sign is consumed.
        break;
      // Separators such as ':' or a space must be quoted or escaped, or they end up here.
      default:
        BadFormat(format);
    }
    i += length;
  }
  return out;
}

}  // namespace

// Components are widened to 64 bits before multiplying, so the sum cannot overflow, and FromUnits
// checks the scaled result. 90 minutes gives 5400 seconds, or 1:30:00.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(FromUnits(int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds, TicksPerSecond).Ticks()) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(
          FromUnits((int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
                        milliseconds,
                    TicksPerMillisecond)
              .Ticks()) {}

// The product is formed in double, so a huge value, even infinity, reaches the range check instead
// of wrapping.
TimeSpan TimeSpan::FromMilliseconds(double value) { return FromDoubleTicks(value * TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromDoubleTicks(value * TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromDoubleTicks(value * TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return FromDoubleTicks(value * TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return FromDoubleTicks(value * TicksPerDay); }

TimeSpan TimeSpan::Duration() const {
  if (ticks_ == INT64_MIN) {
    throw OverflowException(
        "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
        "TimeSpan.MinValue "
        "exceeds the value of TimeSpan.MaxValue.");
  }
  return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

std::string TimeSpan::ToString() const { return Constant(Split(ticks_)); }

std::string TimeSpan::ToString(std::string_view format) const {
  const Parts parts = Split(ticks_);
  if (format.empty()) return Constant(parts);
  // A single letter is only looked up as a standard format: "d" throws, while "%d" goes to Custom
  // and writes the days.
  if (format.size() == 1) {
    switch (format[0]) {
      case 'c':
      case 't':
      case 'T':
        return Constant(parts);
      case 'g':
        return General(parts, false);
      case 'G':
        return General(parts, true);
      default:
        BadFormat(format);  // a one-letter custom format is written "%h"
    }
  }
  return Custom(parts, format);
}

TimeSpan TimeSpan::operator-() const {
  // The positive counterpart, 2^63, is one more than INT64_MAX. DateTime negates a span to
  // subtract it, so subtracting MinValue from a date throws here.
  if (ticks_ == INT64_MIN)
    throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
  return TimeSpan(-ticks_);
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
  int64_t result = 0;
  if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kOverflow);
  ticks_ = result;
  return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
  int64_t result = 0;
  // Subtracts directly instead of adding the negated span, so MinValue works as the right operand:
  // -1 tick minus MinValue is MaxValue.
  if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kOverflow);
  ticks_ = result;
  return *this;
}

}  // namespace Velmora::Platform

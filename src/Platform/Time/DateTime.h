#pragma once
// A point in time in UTC: 100-nanosecond ticks since 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar, with the .NET DateTime members the game uses. Every value is of UTC kind.
#include <chrono>
#include <compare>
#include <cstdint>
#include <ratio>
#include <string>

#include "Platform/Time/TimeSpan.h"

namespace Velmora::Platform {

class DateTime {
 public:
  using TickDuration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  using TickTimePoint = std::chrono::time_point<std::chrono::system_clock, TickDuration>;

  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // ArgumentOutOfRangeException outside [MinTicks, MaxTicks].
  explicit DateTime(int64_t ticks);
  // ArgumentOutOfRangeException for a field out of range (month 13, 29 February of a common year).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks); }
  static DateTime FromSystemClock(std::chrono::system_clock::time_point time);
  TickTimePoint ToSystemClock() const;

  // The 64-bit form: ticks in bits 0-61, bit 62 set for UTC. Values of local kind (bit 63) hold UTC
  // ticks too and read as that UTC instant; ArgumentException when the ticks are out of range.
  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t data);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  constexpr int64_t Ticks() const { return ticks_; }
  DateTime Date() const;  // midnight of the same day
  TimeSpan TimeOfDay() const;
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;

  // ArgumentOutOfRangeException when the result leaves the representable range.
  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;

  // ISO 8601 with seven fraction digits and a trailing Z, for logs and messages.
  std::string ToString() const;

  friend DateTime operator+(DateTime t, TimeSpan span) { return t.Add(span); }
  friend DateTime operator-(DateTime t, TimeSpan span) { return t.Add(-span); }
  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
  friend constexpr bool operator==(DateTime a, DateTime b) = default;
  friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

 private:
  void DatePart(int& year, int& month, int& day, int& dayOfYear) const;

  int64_t ticks_ = 0;
};

}  // namespace Velmora::Platform

#pragma once
// The source of the current UTC time, injected wherever "now" matters so tests can control it.
#include <atomic>
#include <cstdint>

#include "Platform/Time/DateTime.h"

namespace Velmora::Platform {

class IUtcClock {
 public:
  virtual ~IUtcClock() = default;
  virtual DateTime UtcNow() const = 0;
};

// The device's clock.
class SystemUtcClock final : public IUtcClock {
 public:
  DateTime UtcNow() const override;
};

// A clock that stands still until told to move; it may move backward, as a device clock can.
class ManualUtcClock final : public IUtcClock {
 public:
  explicit ManualUtcClock(DateTime start = DateTime(2024, 1, 1)) : ticks_(start.Ticks()) {}

  DateTime UtcNow() const override { return DateTime(ticks_.load()); }
  void Set(DateTime now) { ticks_.store(now.Ticks()); }
  // ArgumentOutOfRangeException when the time would leave the DateTime range; the clock is then unchanged.
  void Advance(TimeSpan span) { Set(UtcNow() + span); }

 private:
  std::atomic<int64_t> ticks_;  // read from worker tasks too
};

}  // namespace Velmora::Platform

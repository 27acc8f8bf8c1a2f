#pragma once
// A node's manager as the offline catch-up sees it: when its running skill and its loan end.
// The manager model lives in the economy; the catch-up only reads these times.
#include <cstdint>

#include "Platform/Time/DateTime.h"

namespace Velmora::Mintwell {

using UtcTime = Velmora::Platform::DateTime;

class IOfflineManager {
 public:
  virtual ~IOfflineManager() = default;
  // The least remaining time of the manager's running timed skills; INT64_MAX when none runs.
  virtual int64_t MinActiveEffectRemainingDuration() const = 0;
  // Zero or less: not loaned.
  virtual Velmora::Platform::TimeSpan LoanDuration() const = 0;
  virtual UtcTime AcquiredDate() const = 0;
  // Steps the manager as if the device's clock read `now` (the catch-up's own clock).
  virtual void Step(int64_t ms, UtcTime now) = 0;
};

}  // namespace Velmora::Mintwell

#pragma once
// The analytics fan-out as the economy's senders use it: the event with its text parameters,
// and the common play-time parameter most events carry.
#include <string>

#include "Platform/Outlets/AnalyticsParameters.h"

namespace Velmora::Mintwell {

class IAnalyticsEventLog {
 public:
  virtual ~IAnalyticsEventLog() = default;
  virtual void LogEvent(const std::string& eventName,
                        const Velmora::Platform::AnalyticsParameters& eventParams) = 0;
  // The parameters with "accumulated_session_time" set.
  virtual Velmora::Platform::AnalyticsParameters GetAccumulatedSessionTime(
      Velmora::Platform::AnalyticsParameters eventParams) = 0;
};

}  // namespace Velmora::Mintwell

#pragma once
// The back-end client's analytics log. Implementations log by name alone when the parameters
// are absent or empty, and do nothing while the client's analytics service is unavailable.
#include <optional>
#include <string>

#include "Platform/Outlets/AnalyticsParameters.h"

namespace Velmora::Platform {

class IBackendAnalytics {
 public:
  virtual ~IBackendAnalytics() = default;
  virtual void LogEvent(const std::string& eventName,
                        const std::optional<AnalyticsParameters>& eventParams) = 0;
};

}  // namespace Velmora::Platform

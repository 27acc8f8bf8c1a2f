#pragma once
// The social SDK's app-event log; events are only sent once the SDK reports it is initialised.
#include <optional>
#include <string>

#include "Platform/Outlets/AnalyticsParameters.h"

namespace Velmora::Platform {

class ISocialAppEvents {
 public:
  virtual ~ISocialAppEvents() = default;
  // Starts the SDK, without callbacks; it is initialised from here on.
  virtual void Init() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                           const std::optional<AnalyticsParameters>& parameters) = 0;
};

}  // namespace Velmora::Platform

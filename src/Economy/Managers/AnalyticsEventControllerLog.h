/*
 * Lets senders that know only IAnalyticsEventLog reach the shared AnalyticsEventController. Both
 * calls are passed straight on with nothing added, buffered or filtered.
 */
#pragma once
// The process-wide analytics fan-out behind the senders' small interface.
#include <memory>
#include <utility>

#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Managers/IAnalyticsEventLog.h"

namespace Velmora::Mintwell {

class AnalyticsEventControllerLog final : public IAnalyticsEventLog {
 public:
  // The controller must not be null, since both methods dereference it unchecked. Ownership is
  // shared, so it lives at least as long as this object.
  explicit AnalyticsEventControllerLog(std::shared_ptr<AnalyticsEventController> controller)
      : controller_(std::move(controller)) {}
  void LogEvent(const std::string& eventName,
                const Velmora::Platform::AnalyticsParameters& eventParams) override {
    controller_->LogEvent(eventName, eventParams);
  }
  Velmora::Platform::AnalyticsParameters GetAccumulatedSessionTime(
      Velmora::Platform::AnalyticsParameters eventParams) override {
    return controller_->GetAccumulatedSessionTime(std::move(eventParams));
  }

 private:
  std::shared_ptr<AnalyticsEventController> controller_;
};

}  // namespace Velmora::Mintwell

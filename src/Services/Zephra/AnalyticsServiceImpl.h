#pragma once
// The back-end client's "analytics" service: opens the native analytics session with the app's
// provider keys, logs named events with their text parameters, and forwards events that carry
// parameters to Firebase Analytics while the provider filter lets Firebase through. Events
// logged by name alone are never forwarded.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Outlets/AnalyticsParameters.h"
#include "Platform/Outlets/IFirebaseAnalytics.h"
#include "Services/Zephra/NativeCalls.h"
#include "Services/Zephra/ZephraServices.h"

namespace Velmora::Zephra {

// Flags of the providers that may receive events.
enum class AnalyticsProviders : int32_t { ALL = -1, FlurryAnalytics = 1, AppsFlyer = 2, Firebase = 4 };

class AnalyticsService : public ZephraService {
 public:
  virtual void SetLogEventFilter(int32_t bits) = 0;
  virtual void LogEvent(const std::string& eventName) = 0;
  virtual void LogEvent(const std::string& eventName, const Platform::AnalyticsParameters& eventParams) = 0;
  virtual void SetCustomerID(const std::string& cid) = 0;
};

// The provider keys the session opens with.
struct AnalyticsKeys {
  std::string flurry;
  std::string appsflyer;
};

class AnalyticsServiceImpl final : public AnalyticsService {
 public:
  // `firebase` none: Firebase Analytics is not in the app, and nothing is forwarded.
  AnalyticsServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge, const AnalyticsKeys& keys,
                       std::shared_ptr<Platform::IFirebaseAnalytics> firebase);

  void SetLogEventFilter(int32_t bits) override;
  void LogEvent(const std::string& eventName) override;
  // Only the text-valued parameters reach the native side; Firebase gets every one, typed.
  void LogEvent(const std::string& eventName, const Platform::AnalyticsParameters& eventParams) override;
  void SetCustomerID(const std::string& cid) override;
  // No message is addressed to this service: every one is refused with a log line.
  void messageDispatch(const std::string& method, const std::vector<std::string>& args) override;

  int32_t LogEventFilterBits() const { return logEventFilterBits_; }

 private:
  void ForwardToFirebase(const std::string& eventName, const Platform::AnalyticsParameters& eventParams);

  NativeCalls native_;
  std::shared_ptr<Platform::IFirebaseAnalytics> firebase_;
  int32_t logEventFilterBits_ = static_cast<int32_t>(AnalyticsProviders::ALL);
};

}  // namespace Velmora::Zephra

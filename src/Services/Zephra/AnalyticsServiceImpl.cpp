/*
 * Sends analytics calls to the native side by method name and, when the filter includes Firebase,
 * passes events with parameters on to the Firebase outlet as well. The filter bits are kept here
 * and also sent across, so both sides work from the same value.
 */
#include "Services/Zephra/AnalyticsServiceImpl.h"

#include <variant>

#include "Services/Zephra/MessageArgs.h"

namespace Velmora::Zephra {

using Platform::AnalyticsParameters;
using Platform::FirebaseParameter;

AnalyticsServiceImpl::AnalyticsServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge,
                                           const AnalyticsKeys& keys,
                                           std::shared_ptr<Platform::IFirebaseAnalytics> firebase)
    : native_(std::move(bridge), Analytics::SERVICE_NAME), firebase_(std::move(firebase)) {
  // The session starts on construction, so the bridge and both keys must be ready by then.
  native_.Call("startSession", {native_.StringMap({{"flurry", keys.flurry}, {"appsflyer", keys.appsflyer}})});
}

void AnalyticsServiceImpl::SetLogEventFilter(int32_t bits) {
  logEventFilterBits_ = bits;
  native_.Call("setLogEventFilter", {bits});
}

void AnalyticsServiceImpl::LogEvent(const std::string& eventName) { native_.Call("logEvent", {eventName}); }

void AnalyticsServiceImpl::LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
  // The native map carries text only: for level = 3 and mode = "easy" it receives just mode, while
  // Firebase gets both.
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [name, value] : eventParams)
    if (const auto* text = std::get_if<std::string>(&value)) texts.emplace_back(name, *text);
  native_.Call("logEvent", {eventName, native_.StringMap(texts)});
  if ((logEventFilterBits_ & static_cast<int32_t>(AnalyticsProviders::Firebase)) != 0)
    ForwardToFirebase(eventName, eventParams);
}

void AnalyticsServiceImpl::ForwardToFirebase(const std::string& eventName,
                                             const AnalyticsParameters& eventParams) {
  // The outlet is optional; without it the event has still gone to the native side.
  if (!firebase_) return;
  if (eventParams.Count() == 0) {
    // An event with no parameters is passed as nullopt, not as an empty list.
    firebase_->LogEvent(eventName, std::nullopt);
    return;
  }
  std::vector<FirebaseParameter> parameters;
  for (const auto& [name, value] : eventParams) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      parameters.push_back({name, *text});
    } else if (const auto* whole = std::get_if<int64_t>(&value)) {
      parameters.push_back({name, *whole});
    } else if (const auto* real = std::get_if<double>(&value)) {
      parameters.push_back({name, *real});
    } else {
      // The remaining alternative is bool, sent as the text "True" or "False".
      parameters.push_back({name, std::string(std::get<bool>(value) ? "True" : "False")});
    }
  }
  firebase_->LogEvent(eventName, parameters);
}

void AnalyticsServiceImpl::SetCustomerID(const std::string& cid) { native_.Call("setCustomerID", {cid}); }

void AnalyticsServiceImpl::messageDispatch(const std::string& method, const std::vector<std::string>&) {
  // This service expects no messages from the native side, so each one is refused by name.
  RefuseMessage(Analytics::SERVICE_NAME, method);
}

}  // namespace Velmora::Zephra

/*
 * Sends each analytics event to three outlets and builds parameter sets that callers can add to
 * their events. LogEvent runs each outlet inside Guarded, so a failure in one does not keep the
 * event from the next. The two parameter methods send nothing themselves: each takes an optional
 * set and returns it extended, so their results can be chained and then passed to LogEvent.
 */
#include "Economy/Analytics/AnalyticsEventController.h"

#include <exception>
#include <string_view>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Clock/GameTimeManager.h"

namespace Velmora::Mintwell {

using Velmora::Platform::FirebaseParameter;
using Velmora::Platform::Log;

namespace {

// Passes a dependency through or throws with its name, so the initializer list stops at the first
// null one and the other methods can use the members unchecked.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name) {
  if (!value)
    throw Velmora::Platform::ArgumentException(std::string("AnalyticsEventController needs ") + name);
  return value;
}

// Analytics is optional: whatever an outlet throws is logged under `message` and swallowed.
template <class Action>
void Guarded(std::string_view message, Action action) {
  try {
    action();
  } catch (...) {
    // The fixed message says which outlet failed; the exception after it gives the cause.
    Log::Error(message);
    Log::Exception(std::current_exception());
  }
}

}  // namespace

AnalyticsEventController::AnalyticsEventController(
    std::shared_ptr<Velmora::Platform::IBackendAnalytics> zephraSDKIntegration,
    std::shared_ptr<const BaseNodeFactoryCollection> nodeFactories,
    std::shared_ptr<const StageContainerController> stageContainerController,
    std::shared_ptr<const GameTimeManager> gameTimeManager,
    std::shared_ptr<Velmora::Platform::ISocialAppEvents> socialSdk,
    std::shared_ptr<Velmora::Platform::IFirebaseAnalytics> firebaseAnalytics)
    : zephraSdkIntegration_(Required(std::move(zephraSDKIntegration), "the back-end analytics")),
      nodeFactories_(Required(std::move(nodeFactories), "the node factories")),
      stageContainerController_(Required(std::move(stageContainerController), "the stage containers")),
      gameTimeManager_(Required(std::move(gameTimeManager), "the game clock")),
      socialSdk_(Required(std::move(socialSdk), "the social SDK")),
      firebaseAnalytics_(Required(std::move(firebaseAnalytics), "Firebase Analytics")) {}

void AnalyticsEventController::LogEvent(const std::string& eventName,
                                        const std::optional<AnalyticsParameters>& eventParams) {
  Guarded("Exception during Back-end Analytics Log Event",
          [&] { zephraSdkIntegration_->LogEvent(eventName, eventParams); });
  Guarded("Exception during Social SDK App Event Log", [&] {
    // Asked at every event, inside the guard. Until the SDK is initialized its events are skipped,
    // not queued here.
    if (socialSdk_->IsInitialized()) socialSdk_->LogAppEvent(eventName, std::nullopt, eventParams);
  });
  Guarded("Exception during Firebase Analytics Log Event", [&] { LogToFirebase(eventName, eventParams); });
}

void AnalyticsEventController::LogToFirebase(const std::string& eventName,
                                             const std::optional<AnalyticsParameters>& eventParams) {
  // Stays empty when the event has no parameter set; a set with no entries becomes an empty list
  // instead.
  std::optional<std::vector<FirebaseParameter>> parameters;
  if (eventParams) {
    parameters.emplace();
    parameters->reserve(eventParams->Count());
    for (const auto& [name, value] : *eventParams) {
      const std::string* text = std::get_if<std::string>(&value);
      if (text == nullptr) {
        // Thrown before the outlet is called, so Firebase gets no partial event. Guarded in
        // LogEvent catches it, after the other two outlets have had their turn.
        throw Velmora::Platform::InvalidCastException("The parameter '" + name + "' of the event '" +
                                                      eventName + "' is not text");
      }
      parameters->push_back({name, *text});
    }
  }
  firebaseAnalytics_->LogEvent(eventName, parameters);
}

AnalyticsEventController::AnalyticsParameters AnalyticsEventController::GetAccumulatedSessionTime(
    std::optional<AnalyticsParameters> eventParams) const {
  // The set was taken by value, so moving out of it leaves a caller's own copy untouched.
  AnalyticsParameters result = eventParams ? std::move(*eventParams) : AnalyticsParameters{};
  // Stored as text, because LogToFirebase refuses any other type.
  result.Set("accumulated_session_time", std::to_string(gameTimeManager_->accumulatedSessionTime / 60000));
  return result;
}

AnalyticsEventController::AnalyticsParameters AnalyticsEventController::GetStageCommonParameters(
    std::optional<AnalyticsParameters> eventParams, const std::shared_ptr<const Stage>& stage) const {
  AnalyticsParameters result = eventParams ? std::move(*eventParams) : AnalyticsParameters{};
  // A stage passed in wins over the active factory's. Holding it by shared pointer keeps it alive
  // while its name is used below.
  std::shared_ptr<const Stage> chosen = stage;
  if (!chosen) {
    // There may be no active factory, which leaves the choice empty.
    if (const auto active = nodeFactories_->ActiveFactory()) chosen = active->Stage();
  }
  // Without a stage there is nothing to report; the event itself still goes out.
  if (!chosen) {
    Log::Warning("No active stage for the stage parameters of an analytics event");
    return result;
  }
  const std::string& stageName = chosen->Name();
  // Set before the container lookup, so the stage is reported even when its prestige level cannot
  // be.
  result.Set("stage_id", stageName);
  std::shared_ptr<StageContainer> container;
  // An entry that is found but holds null counts as missing; prestige_lv is then left out rather
  // than sent with a made-up value.
  if (stageContainerController_->TryGetValue(stageName, container) && container) {
    result.Set("prestige_lv", std::to_string(container->stageData.prestigeLevel));
  } else {
    Log::Warning("No stage container of " + stageName + " for the prestige level of an analytics event");
  }
  return result;
}

}  // namespace Velmora::Mintwell

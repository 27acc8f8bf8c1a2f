#pragma once
// The one entry of analytics events. Each event goes to the back-end client, then to the
// social SDK once it is initialised, then to Firebase; an outlet that fails is logged and the
// game goes on. Callers add the common parameters through the two Get... helpers.
#include <memory>
#include <optional>
#include <string>

#include "Platform/Outlets/IBackendAnalytics.h"
#include "Platform/Outlets/IFirebaseAnalytics.h"
#include "Platform/Outlets/ISocialAppEvents.h"
#include "Simulation/Design/Graphs.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {

class GameTimeManager;

class AnalyticsEventController {
 public:
  using AnalyticsParameters = Velmora::Platform::AnalyticsParameters;

  // ArgumentException for a missing collaborator.
  AnalyticsEventController(std::shared_ptr<Velmora::Platform::IBackendAnalytics> zephraSDKIntegration,
                           std::shared_ptr<const BaseNodeFactoryCollection> nodeFactories,
                           std::shared_ptr<const StageContainerController> stageContainerController,
                           std::shared_ptr<const GameTimeManager> gameTimeManager,
                           std::shared_ptr<Velmora::Platform::ISocialAppEvents> socialSdk,
                           std::shared_ptr<Velmora::Platform::IFirebaseAnalytics> firebaseAnalytics);

  void LogEvent(const std::string& eventName,
                const std::optional<AnalyticsParameters>& eventParams = std::nullopt);

  // The parameters (new ones when absent) with "accumulated_session_time" in whole minutes.
  AnalyticsParameters GetAccumulatedSessionTime(std::optional<AnalyticsParameters> eventParams) const;
  // The parameters (new ones when absent) with "stage_id" and "prestige_lv" of the stage, or
  // of the active stage when none is given.
  AnalyticsParameters GetStageCommonParameters(std::optional<AnalyticsParameters> eventParams,
                                               const std::shared_ptr<const Stage>& stage = nullptr) const;

 private:
  void LogToFirebase(const std::string& eventName, const std::optional<AnalyticsParameters>& eventParams);

  std::shared_ptr<Velmora::Platform::IBackendAnalytics> zephraSdkIntegration_;
  std::shared_ptr<const BaseNodeFactoryCollection> nodeFactories_;
  std::shared_ptr<const StageContainerController> stageContainerController_;
  std::shared_ptr<const GameTimeManager> gameTimeManager_;
  std::shared_ptr<Velmora::Platform::ISocialAppEvents> socialSdk_;
  std::shared_ptr<Velmora::Platform::IFirebaseAnalytics> firebaseAnalytics_;
};

}  // namespace Velmora::Mintwell

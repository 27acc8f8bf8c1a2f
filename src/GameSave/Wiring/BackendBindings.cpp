/*
 * Tells the dependency container how to build the rewarded-video adapter, the analytics controller
 * and the event log over it. The factories run when the container makes each object, so they pick
 * up their dependencies then. Each function also takes a fallback for a container that supplies no
 * back end of its own.
 */
#include "GameSave/Wiring/BackendBindings.h"

#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Managers/AnalyticsEventControllerLog.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Outlets/IBackendAnalytics.h"
#include "Platform/Outlets/IFirebaseAnalytics.h"
#include "Platform/Outlets/ISocialAppEvents.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::DiContainer;

namespace {

// The adapter over a back-end client of its own, started and signed in once the adapter listens.
// Its videos answer at once, as watched to the end.
std::shared_ptr<ZephraMediationController> StandInMediation() {
  // The order matters: the adapter is constructed before the client starts and signs in, so that
  // it is there to hear both events.
  auto client = std::make_shared<Velmora::Platform::ScriptedBackendClient>();
  client->mediation->answerAtOnce = true;
  auto adapter = std::make_shared<ZephraMediationController>(client);
  client->Start();
  client->auth->Succeed();
  return adapter;
}

}  // namespace

void BindZephraMediationController(DiContainer& container,
                                   std::shared_ptr<Velmora::Platform::IBackendClient> client) {
  // The container's client is looked up when the adapter is made, not when this function runs, so
  // one bound after this call still wins over the argument. With neither present, the adapter gets
  // a client of its own.
  container.Bind<ZephraMediationController>()
      .To([client = std::move(client)](DiContainer& c) {
        auto bound = c.TryResolve<Velmora::Platform::IBackendClient>();
        if (!bound) bound = client;
        return bound ? std::make_shared<ZephraMediationController>(bound) : StandInMediation();
      })
      .AsSingle()
      .NonLazy();
}

void BindAnalyticsEventController(DiContainer& container,
                                  std::shared_ptr<Velmora::Platform::IBackendAnalytics> backend) {
  // Unlike the client above, this is tested right away: a container with its own outlet must bind
  // it before this call, or the argument is bound instead.
  if (!container.HasBinding<Velmora::Platform::IBackendAnalytics>())
    container.Bind<Velmora::Platform::IBackendAnalytics>().FromInstance(std::move(backend));
  container.Bind<AnalyticsEventController>()
      .To([](DiContainer& c) {
        // C++ leaves the order of these Resolve calls open, so none of the six may depend on
        // another having been resolved first.
        return std::make_shared<AnalyticsEventController>(
            c.Resolve<Velmora::Platform::IBackendAnalytics>(), c.Resolve<NodeFactoryCollection>(),
            c.Resolve<StageContainerController>(), c.Resolve<GameTimeManager>(),
            c.Resolve<Velmora::Platform::ISocialAppEvents>(),
            c.Resolve<Velmora::Platform::IFirebaseAnalytics>());
      })
      .AsSingle();
  // The log wraps the controller resolved from the container; as that is bound AsSingle, the log
  // and direct users share one instance.
  container.Bind<IAnalyticsEventLog>()
      .To([](DiContainer& c) {
        return std::make_shared<AnalyticsEventControllerLog>(c.Resolve<AnalyticsEventController>());
      })
      .AsSingle();
}

}  // namespace Velmora::Mintwell

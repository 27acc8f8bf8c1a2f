/*
 * Registers three singletons of the meta game in the container. Each binding carries a lambda that
 * resolves its constructor arguments from the container it is handed, so what those arguments need
 * must be bound by the time the lambda runs. The research tree and the outfits also ask for the
 * container's lifecycle handling, while prestige is only built and handed out.
 */
#include "Economy/Meta/MetaInstaller.h"

#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/GachaManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Prestige/PrestigeController.h"
#include "Economy/Research/ResearchController.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::DiContainer;

void MetaInstaller::InstallBindings(DiContainer& container) {
  // One object answers for both types, so a reader of IPrestigeMultiplierSource sees the same
  // state as a user of PrestigeController.
  container.Bind<PrestigeController, IPrestigeMultiplierSource>()
      .To([](DiContainer& c) {
        // C++ leaves the order in which these arguments are resolved open, so no dependency may
        // rely on being created before its neighbour.
        return std::make_shared<PrestigeController>(
            c.Resolve<DataManager>(), c.Resolve<InventoryManager>(), c.Resolve<BoostController>(),
            c.Resolve<SimulationController>(), c.Resolve<StageContainerController>(),
            c.Resolve<ManagerCollection>(), c.Resolve<NodeFactoryCollection>(),
            c.Resolve<NodeBarrierController>(), c.Resolve<AnalyticsEventController>());
      })
      .AsSingle();
  container.Bind<ResearchController>()
      .To([](DiContainer& c) {
        return std::make_shared<ResearchController>(
            c.Resolve<DataManager>(), c.Resolve<BoostController>(), c.Resolve<NodeFactoryCollection>(),
            c.Resolve<GlobalAttributesContainer>(), c.Resolve<InventoryManager>(),
            c.Resolve<ManagerCollection>(), c.Resolve<StageContainerController>(),
            c.Resolve<AnalyticsEventController>());
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<OutfitController>()
      .To([](DiContainer& c) {
        // The random generator is resolved here rather than made on the spot, so the container's
        // binding decides which generator the outfits draw from.
        return std::make_shared<OutfitController>(
            c.Resolve<DataManager>(), c.Resolve<IGachaManager>(), c.Resolve<InventoryManager>(),
            c.Resolve<NodeFactoryCollection>(), c.Resolve<Velmora::Platform::RandomGenerator>());
      })
      .AsSingle()
      .WithLifecycle();
}

}  // namespace Velmora::Mintwell

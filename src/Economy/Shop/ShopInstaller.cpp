/*
 * Wires the shop into the container: three rule handlers, the managers built on them, and the
 * model classes. Each service is registered with a factory that resolves its constructor
 * arguments. Among these bindings the dependencies run one way: the package manager takes all
 * three handlers by interface, and the shelf, group and daily reward managers take the package
 * manager by interface in turn. A new dependency from a handler back to one of the managers would
 * close a circle.
 */
#include "Economy/Shop/ShopInstaller.h"

#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/GachaManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Shop/ShopPackageAvailibilityHandler.h"
#include "Economy/Shop/ShopPackageCostHandler.h"
#include "Economy/Shop/ShopPackageGroupManager.h"
#include "Economy/Shop/ShopPackageItemHandler.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::DiContainer;
using Velmora::Platform::GameLoop;

void ShopInstaller::InstallBindings(DiContainer& container) {
  // Bound under both the class and the interface, so that either name leads to the one instance;
  // the package manager below asks for the interface.
  container.Bind<DefaultShopPackageCostHandler, IShopPackageCostHandler>()
      .To([](DiContainer& c) {
        return std::make_shared<DefaultShopPackageCostHandler>(c.Resolve<InventoryManager>(),
                                                               c.Resolve<RewardedVideoController>());
      })
      .AsSingle();
  container.Bind<DefaulShopPackageItemHandler, IShopPackageItemHandler>()
      .To([](DiContainer& c) {
        return std::make_shared<DefaulShopPackageItemHandler>(
            c.Resolve<IGachaManager>(), c.Resolve<InventoryManager>(), c.Resolve<InstantCashController>(),
            c.Resolve<SimulationController>(), c.Resolve<DataManager>(), c.Resolve<ManagerCollection>());
      })
      .AsSingle();
  container.Bind<DefaulShopPackageAvailibilityHandler, IShopPackageAvailabliltyHandler>()
      .To([](DiContainer& c) {
        // Only the clock is needed, since the limited-time window is the one rule there measured
        // against the present moment.
        return std::make_shared<DefaulShopPackageAvailibilityHandler>(c.Resolve<GameTimeManager>());
      })
      .AsSingle();

  // Order -1 puts its initialisation ahead of the shelf manager's, whose Initialize at once
  // rotates the shelves and walks GetAllPackageData. The package records and their definitions
  // have to exist by then, or the rotation would have nothing to draw from.
  container.Bind<DefaultShopPackageManager, ShopPackageManager, IShopPackageManager>()
      .To([](DiContainer& c) {
        return std::make_shared<DefaultShopPackageManager>(
            c.Resolve<GameTimeManager>(), c.Resolve<DataManager>(), c.Resolve<IShopPackageCostHandler>(),
            c.Resolve<IShopPackageItemHandler>(), c.Resolve<IShopPackageAvailabliltyHandler>(),
            c.Resolve<GameLoop>()->Scheduler());
      })
      .AsSingle()
      .WithLifecycle()
      .WithExecutionOrder(-1);
  container.Bind<DefaultShopPackageLayoutGroupManager, IShopPackageLayoutGroupManager>()
      .To([](DiContainer& c) {
        // The shelf manager takes the scheduler by reference and gets no hold on the game loop
        // itself, so the loop has to outlive it.
        return std::make_shared<DefaultShopPackageLayoutGroupManager>(
            c.Resolve<DataManager>(), c.Resolve<IShopPackageManager>(), c.Resolve<GameTimeManager>(),
            c.Resolve<GameLoop>()->Scheduler());
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<DefaultShopPackageGroupManager, IShopPackageGroupManager>()
      .To([](DiContainer& c) {
        return std::make_shared<DefaultShopPackageGroupManager>(c.Resolve<DataManager>(),
                                                                c.Resolve<IShopPackageManager>());
      })
      .AsSingle()
      .WithLifecycle();
  // Bound without an interface and without a lifecycle, so unlike the managers above it is asked
  // for by its concrete type.
  container.Bind<DailyRewardManager>()
      .To([](DiContainer& c) {
        return std::make_shared<DailyRewardManager>(c.Resolve<DataManager>(), c.Resolve<GameTimeManager>(),
                                                    c.Resolve<IShopPackageManager>());
      })
      .AsSingle();

  // Transient, because a record such as this carries one package's own counters, start date and
  // flags; a single shared instance would mix the purchases of different packages.
  container.Bind<DefaultShopPackageData>().To<DefaultShopPackageData>().AsTransient();
  container.Bind<DefaultShopPackageAsset>().To<DefaultShopPackageAsset>().AsTransient();
  container.Bind<DefaultShopPackageItem>().To<DefaultShopPackageItem>().AsTransient();
  container.Bind<DefaultShopPackageItemAsset>().To<DefaultShopPackageItemAsset>().AsTransient();
  container.Bind<DefaultShopPackageCost>().To<DefaultShopPackageCost>().AsTransient();
  container.Bind<DefaultShopPackageGroupAsset>().To<DefaultShopPackageGroupAsset>().AsTransient();
  container.Bind<DefaultShopPackageLayoutAsset>().To<DefaultShopPackageLayoutAsset>().AsTransient();
  container.Bind<DefaultShopPackageGroupData>().To<DefaultShopPackageGroupData>().AsTransient();
  container.Bind<DefaultShopPackageLayoutGroupData>().To<DefaultShopPackageLayoutGroupData>().AsTransient();
}

}  // namespace Velmora::Mintwell

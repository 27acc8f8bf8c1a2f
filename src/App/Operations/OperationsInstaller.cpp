/*
 * Registers the operations classes and the events object they share with the container.
 * OperationEvents is built at once; the others are given as lambdas that look up their
 * collaborators only when the container calls them, so their order here is free. Each operations
 * object is handed the bound OperationEvents, which lets a listener on that one object hear from
 * all of them. PlayerOperations then gathers eight of the operations into one struct.
 */
#include "App/Operations/OperationsInstaller.h"

#include <memory>

#include "App/Operations/BarrierOperations.h"
#include "App/Operations/LevelUpOperations.h"
#include "App/Operations/OperationEvents.h"
#include "App/Operations/OutfitOperations.h"
#include "App/Operations/PlayerOperations.h"
#include "App/Operations/ResearchOperations.h"
#include "App/Operations/RewardOperations.h"
#include "App/Operations/ShopOperations.h"
#include "App/Operations/ShopPurchaseOperations.h"
#include "App/Operations/StageOperations.h"
#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Notifications/NotificationController.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Prestige/PrestigeController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;
using Velmora::Platform::DiContainer;

// Model types such as DataManager and InventoryManager are resolved here but not bound, so they
// must be bound by the time an operation is first resolved. The arguments of a make_shared call
// are evaluated in no fixed order, so no collaborator may count on another in the same list being
// resolved first.
void OperationsInstaller::InstallBindings(DiContainer& container) {
  container.Bind<OperationEvents>().FromInstance(std::make_shared<OperationEvents>());
  container.Bind<LevelUpOperations>()
      .To([](DiContainer& c) {
        return std::make_shared<LevelUpOperations>(
            c.Resolve<NodeFactoryCollection>(), c.Resolve<InventoryManager>(), c.Resolve<DataManager>(),
            c.Resolve<GameSave::PlayerSaveDataManager>(), c.Resolve<StageContainerController>(),
            c.Resolve<AnalyticsEventController>(), c.Resolve<OperationEvents>());
      })
      .AsSingle()
      .WithLifecycle();
  // TryResolve marks the one optional collaborator: this object can be built without a
  // NotificationController, whereas each Resolve needs its type bound.
  container.Bind<BarrierOperations>()
      .To([](DiContainer& c) {
        return std::make_shared<BarrierOperations>(
            c.Resolve<NodeFactoryCollection>(), c.Resolve<InventoryManager>(), c.Resolve<DataManager>(),
            c.Resolve<NodeBarrierController>(), c.Resolve<GameSave::PlayerSaveDataManager>(),
            c.Resolve<AnalyticsEventController>(), c.Resolve<GameTimeManager>(),
            c.TryResolve<NotificationController>(), c.Resolve<OperationEvents>());
      })
      .AsSingle();
  container.Bind<StageOperations>()
      .To([](DiContainer& c) {
        return std::make_shared<StageOperations>(
            c.Resolve<DataManager>(), c.Resolve<InventoryManager>(), c.Resolve<NodeFactoryCollection>(),
            c.Resolve<GameSave::PlayerSaveDataManager>(), c.Resolve<PrestigeController>(),
            c.Resolve<AnalyticsEventController>(), c.Resolve<OperationEvents>());
      })
      .AsSingle();
  // The texture function is captured by value, so the lambda keeps its own copy and does not reach
  // back into the settings_ of an installer that may be gone by the time it runs.
  container.Bind<ManagerOperations>()
      .To([random = settings_.randomTextureName](DiContainer& c) {
        return std::make_shared<ManagerOperations>(
            c.Resolve<DataManager>(), c.Resolve<ManagerCollection>(), c.Resolve<InventoryManager>(),
            c.Resolve<GameSave::PlayerSaveDataManager>(), c.Resolve<NodeFactoryCollection>(),
            c.Resolve<GlobalAttributesContainer>(), c.Resolve<OperationEvents>(), random);
      })
      .AsSingle();
  container.Bind<RewardOperations>()
      .To([](DiContainer& c) {
        return std::make_shared<RewardOperations>(
            c.Resolve<DataManager>(), c.Resolve<InventoryManager>(), c.Resolve<SimulationController>(),
            c.Resolve<BoostController>(), c.Resolve<InstantCashController>(), c.Resolve<IdleCashCalculator>(),
            c.Resolve<GameSave::PlayerSaveDataManager>(), c.Resolve<OperationEvents>());
      })
      .AsSingle();
  // The package manager is asked for under three types: DefaultShopPackageManager here,
  // IShopPackageManager for SuperManagerOperations, and ShopPackageManager for research and shop
  // purchases. The container needs a binding for each of them.
  container.Bind<ShopOperations>()
      .To([](DiContainer& c) {
        return std::make_shared<ShopOperations>(
            c.Resolve<DataManager>(), c.Resolve<InventoryManager>(), c.Resolve<DefaultShopPackageManager>(),
            c.Resolve<DailyRewardManager>(), c.Resolve<OperationEvents>());
      })
      .AsSingle();
  container.Bind<SuperManagerOperations>()
      .To([](DiContainer& c) {
        return std::make_shared<SuperManagerOperations>(
            c.Resolve<DataManager>(), c.Resolve<InventoryManager>(), c.Resolve<IShopPackageManager>(),
            c.Resolve<OperationEvents>());
      })
      .AsSingle();
  container.Bind<ResearchOperations>()
      .To([](DiContainer& c) {
        return std::make_shared<ResearchOperations>(
            c.Resolve<DataManager>(), c.Resolve<ResearchController>(), c.Resolve<InventoryManager>(),
            c.Resolve<ShopPackageManager>(), c.Resolve<OperationEvents>());
      })
      .AsSingle();
  container.Bind<ShopPurchaseOperations>()
      .To([](DiContainer& c) {
        return std::make_shared<ShopPurchaseOperations>(
            c.Resolve<DataManager>(), c.Resolve<InventoryManager>(), c.Resolve<ShopPackageManager>(),
            c.Resolve<OperationEvents>());
      })
      .AsSingle();
  container.Bind<OutfitOperations>()
      .To([](DiContainer& c) {
        // The constructor rejects a null collaborator, so a bad binding shows when the object is
        // built and not at the first activation.
        return std::make_shared<OutfitOperations>(
            c.Resolve<DataManager>(), c.Resolve<InventoryManager>(), c.Resolve<OutfitController>(),
            c.Resolve<GameSave::PlayerSaveDataManager>(), c.Resolve<OperationEvents>());
      })
      .AsSingle();
  container.Bind<PlayerOperations>()
      .To([](DiContainer& c) {
        // PlayerOperations has no constructor, so it is filled as an aggregate in the order its
        // members are declared. A new member needs its Resolve at the same position: one appended
        // to the struct but not here would compile and stay null. Resolving this type also
        // resolves the operations it holds; SuperManagerOperations and ShopPurchaseOperations are
        // not among them and have to be resolved by themselves.
        return std::make_shared<PlayerOperations>(PlayerOperations{
            c.Resolve<OperationEvents>(), c.Resolve<LevelUpOperations>(), c.Resolve<BarrierOperations>(),
            c.Resolve<StageOperations>(), c.Resolve<ManagerOperations>(), c.Resolve<RewardOperations>(),
            c.Resolve<ShopOperations>(), c.Resolve<ResearchOperations>(), c.Resolve<OutfitOperations>()});
      })
      .AsSingle();
}

}  // namespace Velmora::Grillhaus::Operations

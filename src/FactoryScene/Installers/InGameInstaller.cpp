/*
 * Tells the container how to make the factory scene's objects, from the floor stack to the driver
 * and the manager controller. The floor stack and the camera are looked up among the scene's root
 * objects; most others are built from what they resolve out of the container. The looks and the
 * two notification services are bound only where no binding exists, so one made earlier wins. The
 * simulation, save and data objects and the scene view are not bound directly here, but must be
 * available by the time the driver is resolved.
 */
#include "FactoryScene/Installers/InGameInstaller.h"

#include <memory>
#include <string>

#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/ManagerOperations.h"
#include "App/Operations/OperationEvents.h"
#include "App/Operations/OperationsInstaller.h"
#include "App/Operations/PlayerOperations.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/IAnalyticsEventLog.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Notifications/NotificationController.h"
#include "Economy/Notifications/NotificationManager.h"
#include "Economy/Overview/BoostOverview.h"
#include "Economy/Overview/ICurrentStageProvider.h"
#include "Economy/Prestige/PrestigeController.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "FactoryScene/Visuals/VisualSettingsManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/UtcClock.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::DiContainer;

namespace {

// Lets the boost overview ask for the current stage through a narrow interface, without depending
// on the save manager.
class SavedCurrentStage final : public Mintwell::ICurrentStageProvider {
 public:
  explicit SavedCurrentStage(std::shared_ptr<GameSave::PlayerSaveDataManager> saves)
      : saves_(std::move(saves)) {}
  // Read from the save data on each call and not kept, so a stage change shows in the next answer.
  std::string CurrentStageId() const override { return saves_->CurrentStageId(); }

 private:
  std::shared_ptr<GameSave::PlayerSaveDataManager> saves_;
};

// A component of a root object of the scene by that object's name; none when there is none.
template <class T>
std::shared_ptr<T> FindRootComponent(DiContainer& c, const char* objectName) {
  // The first root object with both the name and the component wins; a namesake without the
  // component is passed over, and children are not searched. shared_from_this joins the ownership
  // the component already has, where a new shared_ptr made from the raw pointer would delete it a
  // second time.
  for (const auto& root : c.Resolve<Velmora::Platform::Scene>()->RootObjects())
    if (root->Name() == objectName)
      if (auto* component = root->GetComponent<T>())
        return std::static_pointer_cast<T>(component->shared_from_this());
  return nullptr;
}

}  // namespace

void InGameInstaller::InstallBindings(DiContainer& container) {
  // The floor stack is a component the scene's layout made under this name.
  container.Bind<SceneBuilder>()
      .To([](DiContainer& c) {
        // Compares names as FindRootComponent does, but treats a missing floor stack as an error,
        // while a missing camera rig gives null.
        for (const auto& root : c.Resolve<Velmora::Platform::Scene>()->RootObjects())
          if (root->Name() == SceneBuilderObject)
            if (auto* builder = root->GetComponent<SceneBuilder>())
              return std::static_pointer_cast<SceneBuilder>(builder->shared_from_this());
        throw Velmora::Platform::InvalidOperationException(std::string("The scene has no ") +
                                                           SceneBuilderObject);
      })
      .AsSingle();

  // camera: the rig the scene's layout made (the main scene's view injects and places it)
  container.Bind<InGameCameraController, UI::IInGameCameraController>()
      .To([](DiContainer& c) {
        // Null when the scene has no rig, so whoever takes the camera has to test for it.
        return FindRootComponent<InGameCameraController>(c, InGameCameraController::RigObjectName);
      })
      .AsSingle();

  // stage looks and reminders
  if (!container.HasBinding<VisualSettingsManager>())
    container.Bind<VisualSettingsManager>()
        .To([](DiContainer& c) {
          return std::make_shared<VisualSettingsManager>(c.Resolve<Velmora::Platform::AssetStore>());
        })
        .AsSingle()
        .WithLifecycle();
  // The stand-by service keeps its notifications in memory. The notification controller below
  // reaches it only when it has to make a manager of its own.
  if (!container.HasBinding<Velmora::Platform::ILocalNotificationService>())
    container.Bind<Velmora::Platform::ILocalNotificationService>().FromInstance(
        std::make_shared<Velmora::Platform::InMemoryLocalNotificationService>());
  // Over the process's notification manager; without one, over a manager of its own.
  if (!container.HasBinding<Mintwell::NotificationController>())
    container.Bind<Mintwell::NotificationController>()
        .To([](DiContainer& c) {
          // One clock serves both objects: a manager made here gets a copy of the pointer, and the
          // controller takes the pointer itself at the end. Moving it any earlier would leave the
          // manager with null.
          auto clock = c.Resolve<Velmora::Platform::IUtcClock>();
          auto manager = c.TryResolve<Velmora::Notifications::NotificationManager>();
          if (!manager) {
            manager = std::make_shared<Velmora::Notifications::NotificationManager>(
                c.Resolve<Velmora::Platform::ILocalNotificationService>(), clock);
            // This manager is not bound in the container, so it is initialized by hand. One that
            // was resolved is taken as it comes.
            manager->Initialize();
          }
          // Stays an empty function when there is no localization. Otherwise the lambda holds a
          // shared pointer, which keeps the localization alive as long as the function is kept.
          Mintwell::NotificationController::Texts texts;
          if (auto localization = c.TryResolve<Localization::ILocalizationManager>())
            texts = [localization](const std::string& key, const std::string& table) {
              return localization->Get(key, table);
            };
          // The analytics log is optional and is passed on as null when it is not bound.
          return std::make_shared<Mintwell::NotificationController>(
              std::move(manager), std::move(clock), std::move(texts),
              c.TryResolve<Mintwell::IAnalyticsEventLog>());
        })
        .AsSingle()
        .WithLifecycle();

  // misc
  container.Bind<Mintwell::BoostOverview>()
      .To([](DiContainer& c) {
        // Both boost controllers are required, unlike the optional parts above. The stage provider
        // is made on the spot and belongs to the overview, so it is not bound for others.
        return std::make_shared<Mintwell::BoostOverview>(
            c.Resolve<Mintwell::AdBoostController>(), c.Resolve<Mintwell::BoostController>(),
            std::make_shared<SavedCurrentStage>(c.Resolve<GameSave::PlayerSaveDataManager>()));
      })
      .AsSingle()
      .WithLifecycle();

  // the player's operations; a new manager without a look of its own gets a random one of its
  // figure setting
  container.Install<Operations::OperationsInstaller>(
      Operations::OperationsInstaller::Settings{[c = &container](const std::string& setting) {
        // Runs when the operations ask for a look, not during the installation. The lambda holds
        // the container's plain address, so the container has to outlive the operations. Without a
        // visual settings manager the name is empty.
        auto looks = c->TryResolve<VisualSettingsManager>();
        return looks ? ManagerController::RandomTextureName(*looks, setting) : std::string();
      }});

  // driver
  container.Bind<InGameController>()
      .To([](DiContainer& c) {
        // The language does not fix the order in which these arguments are resolved, so none may
        // count on another being made first. The operations are dereferenced because the driver
        // takes the set by value. The services are filled by position: the two nulls make
        // Initialize skip its camera step and the empty last entry its debug menu step, and a
        // field added in the middle of the struct would shift those after it.
        return std::make_shared<InGameController>(
            c.Resolve<Mintwell::NodeFactoryCollection>(), c.Resolve<Mintwell::SimulationController>(),
            c.Resolve<Mintwell::DataManager>(), c.Resolve<Mintwell::InventoryManager>(),
            c.Resolve<GameSave::PlayerSaveDataManager>(), c.Resolve<Mintwell::NodeBarrierController>(),
            c.Resolve<Mintwell::GameTimeManager>(), *c.Resolve<Operations::PlayerOperations>(),
            c.Resolve<IFactorySceneView>(),
            // The main scene's view places the camera once the stack is built.
            InGameSceneServices{c.Resolve<VisualSettingsManager>(),
                                nullptr,
                                nullptr,
                                c.Resolve<Mintwell::NotificationController>(),
                                c.Resolve<Mintwell::IdleCashCalculator>(),
                                c.Resolve<Velmora::Platform::GameLoop>(),
                                {}});
      })
      .AsSingle()
      .WithLifecycle();
  // Takes the manager operations and the events straight from the container, so it can be made
  // without the driver.
  container.Bind<ManagerController>()
      .To([](DiContainer& c) {
        return std::make_shared<ManagerController>(c.Resolve<Operations::ManagerOperations>(),
                                                   c.Resolve<Operations::OperationEvents>(),
                                                   c.Resolve<VisualSettingsManager>());
      })
      .AsSingle()
      .WithLifecycle();
}

}  // namespace Velmora::Grillhaus

#include "FactoryScene/Installers/InGameInstaller.h"

#include <memory>
#include <string>

#include "App/Localization/ILocalizationManager.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Overview/BoostOverview.h"
#include "Economy/Overview/ICurrentStageProvider.h"
#include "Economy/Prestige/PrestigeController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::DiContainer;

namespace {

class SavedCurrentStage final : public Mintwell::ICurrentStageProvider {
 public:
  explicit SavedCurrentStage(std::shared_ptr<GameSave::PlayerSaveDataManager> saves)
      : saves_(std::move(saves)) {}
  std::string CurrentStageId() const override { return saves_->CurrentStageId(); }

 private:
  std::shared_ptr<GameSave::PlayerSaveDataManager> saves_;
};

}  // namespace

void InGameInstaller::InstallBindings(DiContainer& container) {
  // The floor stack is a component the scene's layout made under this name.
  container.Bind<SceneBuilder>()
      .To([](DiContainer& c) {
        for (const auto& root : c.Resolve<Velmora::Platform::Scene>()->RootObjects())
          if (root->Name() == SceneBuilderObject)
            if (auto* builder = root->GetComponent<SceneBuilder>())
              return std::static_pointer_cast<SceneBuilder>(builder->shared_from_this());
        throw Velmora::Platform::InvalidOperationException(std::string("The scene has no ") +
                                                           SceneBuilderObject);
      })
      .AsSingle();

  // misc
  container.Bind<Mintwell::BoostOverview>()
      .To([](DiContainer& c) {
        return std::make_shared<Mintwell::BoostOverview>(
            c.Resolve<Mintwell::AdBoostController>(), c.Resolve<Mintwell::BoostController>(),
            std::make_shared<SavedCurrentStage>(c.Resolve<GameSave::PlayerSaveDataManager>()));
      })
      .AsSingle()
      .WithLifecycle();

  // driver
  container.Bind<InGameController>()
      .To([](DiContainer& c) {
        return std::make_shared<InGameController>(
            c.Resolve<Mintwell::NodeFactoryCollection>(), c.Resolve<Mintwell::SimulationController>(),
            c.Resolve<Mintwell::DataManager>(), c.Resolve<Mintwell::InventoryManager>(),
            c.Resolve<GameSave::PlayerSaveDataManager>(), c.Resolve<Mintwell::NodeBarrierController>(),
            c.Resolve<Mintwell::StageContainerController>(), c.Resolve<Mintwell::AnalyticsEventController>(),
            c.Resolve<Mintwell::GameTimeManager>(), c.Resolve<Localization::ILocalizationManager>(),
            c.Resolve<IFactorySceneView>());
      })
      .AsSingle()
      .WithLifecycle();
  container.Bind<ManagerController>()
      .To([](DiContainer& c) {
        std::weak_ptr<IFactorySceneView> view = c.Resolve<IFactorySceneView>();
        return std::make_shared<ManagerController>(
            c.Resolve<Mintwell::DataManager>(), c.Resolve<Mintwell::ManagerCollection>(),
            c.Resolve<Mintwell::InventoryManager>(), c.Resolve<GameSave::PlayerSaveDataManager>(),
            c.Resolve<Mintwell::NodeFactoryCollection>(), c.Resolve<Localization::ILocalizationManager>(),
            c.Resolve<Mintwell::GlobalAttributesContainer>(), c.Resolve<Mintwell::PrestigeController>(),
            [view](const std::string& text) {
              if (auto live = view.lock()) live->ShowToast(text);
            });
      })
      .AsSingle()
      .WithLifecycle();
}

}  // namespace Velmora::Grillhaus

#include "MainScene/Installers/MainSceneInstaller.h"

#include <memory>

#include "App/Audio/Deejay.h"
#include "App/Installers/SceneInstallers.h"
#include "App/Scenes/LoadingViewController.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Lines/ProductionStateController.h"
#include "FactoryScene/Lines/TransportStateController.h"
#include "FactoryScene/Lines/WarehouseStateController.h"
#include "FactoryScene/LinesView/FactoryLines.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/OnScreen/IOnScreenLineModels.h"
#include "MainScene/OnScreen/OnScreenLayerData.h"
#include "MainScene/Scene/FactorySceneLayout.h"
#include "MainScene/Scene/FactorySceneView.h"
#include "MainScene/Scene/MainScene.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::DiContainer;

namespace {

constexpr const char* LinesObject = "FactoryLines";

bool HasAllAnchors(const FactoryLinesView::Anchors& anchors) {
  return anchors.productionLineStartPoint && anchors.productionLineOffsetPoint &&
         anchors.transportLinePoint && anchors.warehouseLinePoint;
}

// Taps on the lines' machines reach the driver; the subscriptions end with the lines.
void ConnectTaps(FactoryLinesView& lines, const std::weak_ptr<InGameController>& driver,
                 Velmora::Platform::CompositeDisposable& taps) {
  using Handler = void (InGameController::*)(const std::shared_ptr<Mintwell::BaseNode>&);
  const auto connect = [&](StateController::MachineEvent& event, Handler handle) {
    taps.Add(event.Subscribe([driver, handle](const FactoryMachine&, const FactoryMachineEventArgs& args) {
      if (auto d = driver.lock()) ((*d).*handle)(std::dynamic_pointer_cast<Mintwell::BaseNode>(args.node));
    }));
  };
  for (StateController* line :
       {static_cast<StateController*>(&lines.Production()), static_cast<StateController*>(&lines.Transport()),
        static_cast<StateController*>(&lines.Warehouse())}) {
    connect(line->OnClickMachine, &InGameController::HandleOnClickMachine);
    connect(line->OnClickManager, &InGameController::HandleOnClickManager);
    connect(line->OnClickManagerSkill, &InGameController::HandleOnClickManagerSkill);
  }
}

// The factory's lines on the scene's own floor stack. Machines get their manager figures from the
// scene's manager controller, looked up when a figure is needed (the controller is made after
// this view).
std::shared_ptr<FactoryLines> MakeLines(DiContainer& c, const FactorySceneLayout& layout) {
  FactoryLines::Services services;
  services.dataManager = c.Resolve<Mintwell::DataManager>();
  services.nodeFactories = c.Resolve<Mintwell::NodeFactoryCollection>();
  services.inventoryManager = c.Resolve<Mintwell::InventoryManager>();
  auto* tweens = c.TryResolve<Velmora::Platform::TweenRunner>().get();
  auto* container = &c;
  services.injectMachine = [container, tweens, data = services.dataManager,
                            inventory = services.inventoryManager](FactoryMachine& machine) {
    machine.Inject(
        [container](const std::string& visualId) -> Velmora::Platform::SceneObject* {
          auto managers = container->TryResolve<ManagerController>();
          return managers ? managers->GetManagerFigure(visualId).get() : nullptr;
        },
        nullptr, data, inventory, tweens);
  };
  services.floorStack = layout.sceneBuilder;
  services.anchors = layout.lineAnchors;
  auto& root = *c.Resolve<Velmora::Platform::Scene>()->CreateObject(LinesObject);
  return std::make_shared<FactoryLines>(*c.Resolve<Velmora::Platform::SceneWorld>(),
                                        *c.Resolve<Velmora::Platform::AssetStore>(), root,
                                        std::move(services));
}

}  // namespace

void MainSceneInstaller::InstallBindings(DiContainer& container) {
  Installers::BindSceneRoot<MainScene>(container, "MainScene");

  // The scene's own tween settings with their defaults, over the process-wide ones.
  container.Bind<UI::TweenSettings>().FromInstance(std::make_shared<UI::TweenSettings>());

  // What the in-game driver draws the factory through.
  container.Bind<FactorySceneView, IFactorySceneView>()
      .To([](DiContainer& c) {
        const auto layout = FactorySceneLayout::Find(*c.Resolve<Velmora::Platform::Scene>());
        std::shared_ptr<InGameCameraController> camera;
        if (layout.camera != nullptr) {
          camera = std::static_pointer_cast<InGameCameraController>(layout.camera->shared_from_this());
          camera->Inject(layout.sceneBuilder, c.TryResolve<Deejay>(),
                         c.Resolve<Mintwell::NodeFactoryCollection>(),
                         c.TryResolve<Velmora::Platform::TweenRunner>().get());
        }
        auto view = std::make_shared<FactorySceneView>(c.Resolve<SceneBuilder>(),
                                                       c.Resolve<SceneManagement::LoadingViewController>(),
                                                       camera, layout.cameraOrigin);
        if (layout.sceneBuilder != nullptr && HasAllAnchors(layout.lineAnchors)) {
          auto taps = std::make_shared<Velmora::Platform::CompositeDisposable>();
          auto* container = &c;
          view->SetLines([container, layout] { return MakeLines(*container, layout); },
                         [container, taps](FactoryLinesView& lines) {
                           ConnectTaps(lines, container->TryResolve<InGameController>(), *taps);
                         });
        }
        return view;
      })
      .AsSingle();

  // The on-screen layer's rebuild, which the factory screen runs; its pending save requests end
  // with the scene. Without line models in the container its widgets follow no anchor.
  container.Bind<Scenes::MainScene::OnScreenLayerData>()
      .To([](DiContainer& c) {
        Scenes::MainScene::OnScreenLayerData::Services s;
        s.nodeFactoryCollection = c.Resolve<Mintwell::NodeFactoryCollection>();
        s.playerSaveDataManager = c.Resolve<GameSave::PlayerSaveDataManager>();
        s.nodeBarrierController = c.Resolve<Mintwell::NodeBarrierController>();
        s.tutorialController = c.TryResolve<Scenes::Common::Elements::ITutorialCompletion>();
        s.lineModels = c.TryResolve<Scenes::MainScene::IOnScreenLineModels>();
        s.scheduler = &c.Resolve<Velmora::Platform::GameLoop>()->Scheduler();
        return std::make_shared<Scenes::MainScene::OnScreenLayerData>(std::move(s));
      })
      .AsSingle()
      .WithLifecycle();
}

}  // namespace Velmora::Grillhaus

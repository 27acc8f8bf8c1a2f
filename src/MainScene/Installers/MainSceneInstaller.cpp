/*
 * Fills the main scene's container with the factory view, the on-screen layer, the overlays, the
 * factory screen and the main view. Most bindings hold factories, so services are looked up when a
 * part is made rather than while installing. FactorySceneView gets two callbacks, one that makes
 * the lines on the scene's floor stack and one that connects their taps to the InGameController.
 * The on-screen anchors read the lines through that same view and give null until they stand;
 * payouts go from it to the overlay's cash effects.
 */
#include "MainScene/Installers/MainSceneInstaller.h"

#include <memory>

#include "App/Audio/Deejay.h"
#include "App/Effects/VisualEffectManager.h"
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
#include "FactoryScene/Visuals/StageVisualSettings.h"
#include "FactoryScene/Visuals/VisualSettingsManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Game/GameViewInstaller.h"
#include "MainScene/Game/MainViewInstaller.h"
#include "MainScene/Game/OverlayInstaller.h"
#include "MainScene/Main/MainViewController.h"
#include "MainScene/OnScreen/IOnScreenLineModels.h"
#include "MainScene/OnScreen/LineModelAnchors.h"
#include "MainScene/OnScreen/OnScreenLayerData.h"
#include "MainScene/Panels/MessagePrompt.h"
#include "MainScene/Scene/FactorySceneLayout.h"
#include "MainScene/Scene/FactorySceneView.h"
#include "MainScene/Scene/MainScene.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/InstallHooks.h"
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

// All four points are needed; with one missing the factory view is made without line callbacks.
bool HasAllAnchors(const FactoryLinesView::Anchors& anchors) {
  return anchors.productionLineStartPoint && anchors.productionLineOffsetPoint &&
         anchors.transportLinePoint && anchors.warehouseLinePoint;
}

// Taps on the lines' machines reach the driver; the subscriptions end with the lines.
void ConnectTaps(FactoryLinesView& lines, const std::weak_ptr<InGameController>& driver,
                 Velmora::Platform::CompositeDisposable& taps) {
  using Handler = void (InGameController::*)(const std::shared_ptr<Mintwell::BaseNode>&);
  // Each subscription holds the driver weakly and copies the handler, so a tap after the driver
  // has ended does nothing. The event's node is cast to BaseNode, and a node of another type
  // reaches the handler as null.
  const auto connect = [&](StateController::MachineEvent& event, Handler handle) {
    taps.Add(event.Subscribe([driver, handle](const FactoryMachine&, const FactoryMachineEventArgs& args) {
      if (auto d = driver.lock()) ((*d).*handle)(std::dynamic_pointer_cast<Mintwell::BaseNode>(args.node));
    }));
  };
  // Three lines with three events each make nine subscriptions, all collected in taps so that they
  // can end together.
  for (StateController* line :
       {static_cast<StateController*>(&lines.Production()), static_cast<StateController*>(&lines.Transport()),
        static_cast<StateController*>(&lines.Warehouse())}) {
    connect(line->OnClickMachine, &InGameController::HandleOnClickMachine);
    connect(line->OnClickManager, &InGameController::HandleOnClickManager);
    connect(line->OnClickManagerSkill, &InGameController::HandleOnClickManagerSkill);
  }
}

// Until the game has its tutorial, no checkpoint waits for one: every gated part shows at once.
class NoTutorials final : public Scenes::Common::Elements::ITutorialCompletion {
 public:
  // Calls back before returning, so the callback's work is done by the time the caller's next
  // statement runs; an empty callback is skipped.
  void DoOnComplete(TutorialCheckpoint /*checkpoint*/, std::function<void()> callback) override {
    if (callback) callback();
  }
};

// The stage look the driver chose; none before it chose one or when it names no look.
const StageVisualSettings* CurrentLook(const std::weak_ptr<VisualSettingsManager>& manager) {
  // The result is a plain pointer that owns nothing, so callers copy the field they need at once
  // and keep no pointer. An id without settings shows up as KeyNotFoundException, which counts as
  // no look here; other exceptions pass through.
  auto m = manager.lock();
  if (!m || m->CurrentVisualSettingsId().empty()) return nullptr;
  try {
    return m->CurrentStageSettings().get();
  } catch (const Velmora::Platform::KeyNotFoundException&) {
    return nullptr;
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
  // Data and inventory are captured as shared pointers, while the container and the tween runner
  // are plain ones, so both of those must outlive the lines. The tutorial check is resolved anew
  // for each machine.
  services.injectMachine = [container, tweens, data = services.dataManager,
                            inventory = services.inventoryManager](FactoryMachine& machine) {
    machine.Inject(
        [container](const std::string& visualId) -> Velmora::Platform::SceneObject* {
          // Without a manager controller the machine gets null instead of a figure.
          auto managers = container->TryResolve<ManagerController>();
          return managers ? managers->GetManagerFigure(visualId).get() : nullptr;
        },
        container->TryResolve<Scenes::Common::Elements::ITutorialCompletion>(), data, inventory, tweens);
  };
  // The looks are read on each call, so a change of stage shows the next time a line asks. The
  // weak pointer keeps these callbacks from holding the manager alive; with the manager gone, or
  // no look chosen, they return default settings. When no manager is bound, the three callbacks
  // stay unset.
  if (auto looks = c.TryResolve<VisualSettingsManager>()) {
    std::weak_ptr<VisualSettingsManager> weak = looks;
    services.storageLook = [weak] {
      const auto* look = CurrentLook(weak);
      return look != nullptr ? look->StorageVisualSettings : StorageViewSettings{};
    };
    services.carLook = [weak] {
      const auto* look = CurrentLook(weak);
      return look != nullptr ? look->TransportWorkerSettings : TransportWorkerViewSettings{};
    };
    services.wallColor = [weak] {
      const auto* look = CurrentLook(weak);
      return look != nullptr ? look->WallColor : StageVisualSettings{}.WallColor;
    };
  }
  // The factory view's binding has checked both the stack and the anchors before it hands out the
  // callback that leads here.
  services.floorStack = layout.sceneBuilder;
  services.anchors = layout.lineAnchors;
  auto& root = *c.Resolve<Velmora::Platform::Scene>()->CreateObject(LinesObject);
  return std::make_shared<FactoryLines>(*c.Resolve<Velmora::Platform::SceneWorld>(),
                                        *c.Resolve<Velmora::Platform::AssetStore>(), root,
                                        std::move(services));
}

// The on-screen layer finds its anchors on the line models the scene's lines hold, once they
// stand.
std::shared_ptr<Scenes::MainScene::LineModelAnchors> MakeLineModelAnchors(DiContainer& c) {
  // Held weakly, because these lookups live on in LineModelAnchors and should not keep the factory
  // view alive. The lines helper asks the view again on every call, so lines made later are found,
  // and a view that is gone gives null.
  std::weak_ptr<FactorySceneView> weakView = c.Resolve<FactorySceneView>();
  const auto lines = [weakView]() -> FactoryLinesView* {
    auto view = weakView.lock();
    return view && view->Lines() != nullptr ? &view->Lines()->View() : nullptr;
  };
  Scenes::MainScene::LineModelAnchors::Lookups l;
  l.productionLine = [lines](const std::string& id) -> Production::ProductionLineModel* {
    auto* v = lines();
    return v != nullptr ? v->Production().GetProductionLineModel(id) : nullptr;
  };
  l.transportLine = [lines]() -> Transport::TransportLineModel* {
    auto* v = lines();
    return v != nullptr ? v->Transport().MainTransportLineModel() : nullptr;
  };
  l.warehouseLine = [lines]() -> Warehouse::WarehouseLineModel* {
    auto* v = lines();
    return v != nullptr ? v->Warehouse().MainWarehouseLineModel() : nullptr;
  };
  // Two things can be missing, the lines themselves or their transport worker; either one gives
  // null instead of an anchor.
  l.transportWorkerStorageVolumeAnchor = [lines]() -> Velmora::Platform::Transform* {
    auto* v = lines();
    auto* worker = v != nullptr ? v->Transport().transportWorker() : nullptr;
    return worker != nullptr ? worker->StorageVolumeUIAnchor : nullptr;
  };
  l.transportWorkerHUDAnchor = [lines]() -> Velmora::Platform::Transform* {
    auto* v = lines();
    auto* worker = v != nullptr ? v->Transport().transportWorker() : nullptr;
    return worker != nullptr ? worker->HUDAnchor : nullptr;
  };
  // An id without a warehouse worker gives null, the same as when no lines stand.
  l.warehouseWorkerHUDAnchor = [lines](const std::string& id) -> Velmora::Platform::Transform* {
    auto* v = lines();
    auto* worker = v != nullptr ? v->Warehouse().GetWarehouseWorker(id) : nullptr;
    return worker != nullptr ? worker->HUDAnchor : nullptr;
  };
  return std::make_shared<Scenes::MainScene::LineModelAnchors>(std::move(l));
}

// The payouts' amounts show on the overlay from the moment the factory screen is made.
void ConnectScreen(DiContainer& c,
                   const std::shared_ptr<Scenes::MainScene::Controllers::GameViewController>& /*screen*/) {
  // The screen itself is not used; being called when it is made is what matters. A container
  // without the factory view skips the hookup.
  auto view = c.TryResolve<FactorySceneView>();
  if (!view) return;
  // The container is captured as a plain pointer, so the effect must not be called once the
  // container is gone. The overlay's pool is looked up at each payout.
  view->SetCashReceivedEffect([container = &c](const std::string& currency, const std::string& text) {
    Scenes::MainScene::ShowCashReceived(*container, currency, text);
  });
}

}  // namespace

void MainSceneInstaller::InstallBindings(DiContainer& container) {
  // The hooks run ahead of the bindings below, so a tutorial check bound by one of them is found
  // by HasBinding further down and takes the place of NoTutorials.
  Velmora::Platform::RunInstallHooks(container, FirstHookPoint);
  Installers::BindSceneRoot<MainScene>(container, "MainScene", [](MainScene& root) {
    root.SetRootController(UI::ControllerType::Of<Scenes::MainScene::Controllers::MainViewController>());
  });

  // The scene's own tween settings with their defaults, over the process-wide ones.
  container.Bind<UI::TweenSettings>().FromInstance(std::make_shared<UI::TweenSettings>());

  // What the in-game driver draws the factory through.
  container.Bind<FactorySceneView, IFactorySceneView>()
      .To([](DiContainer& c) {
        const auto layout = FactorySceneLayout::Find(*c.Resolve<Velmora::Platform::Scene>());
        std::shared_ptr<InGameCameraController> camera;
        // The camera is injected before the view receives it. A layout without one leaves the
        // pointer null, and the view is made without a camera.
        if (layout.camera != nullptr) {
          camera = std::static_pointer_cast<InGameCameraController>(layout.camera->shared_from_this());
          camera->Inject(layout.sceneBuilder, c.TryResolve<Deejay>(),
                         c.Resolve<Mintwell::NodeFactoryCollection>(),
                         c.TryResolve<Velmora::Platform::TweenRunner>().get());
        }
        auto view = std::make_shared<FactorySceneView>(c.Resolve<SceneBuilder>(),
                                                       c.Resolve<SceneManagement::LoadingViewController>(),
                                                       camera, layout.cameraOrigin);
        if (layout.sceneBuilder != nullptr)
          view->SetEffects(c.TryResolve<VisualEffectManager>(), layout.truckPoint);
        if (layout.sceneBuilder != nullptr && HasAllAnchors(layout.lineAnchors)) {
          auto taps = std::make_shared<Velmora::Platform::CompositeDisposable>();
          auto* container = &c;
          // The driver is resolved when the tap callback runs, not while this binding makes the
          // view. The callback shares taps, so the subscriptions collected there can last as long
          // as the callback does.
          view->SetLines([container, layout] { return MakeLines(*container, layout); },
                         [container, taps](FactoryLinesView& lines) {
                           ConnectTaps(lines, container->TryResolve<InGameController>(), *taps);
                         });
        }
        return view;
      })
      .AsSingle();

  if (!container.HasBinding<Scenes::Common::Elements::ITutorialCompletion>())
    container.Bind<Scenes::Common::Elements::ITutorialCompletion>().FromInstance(
        std::make_shared<NoTutorials>());

  // The on-screen layer's rebuild, which the factory screen runs; its pending save requests end
  // with the scene. Without line models in the container its widgets follow no anchor.
  container.Bind<Scenes::MainScene::OnScreenLayerData>()
      .To([](DiContainer& c) {
        // Node factories, save data and barriers are required; the tutorial check and the line
        // models may be null. The line models are bound further down, which works because this
        // factory runs on resolve, not during installation.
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
  // One instance serves both types, so the interface lookup in OnScreenLayerData's factory reaches
  // these anchors.
  container.Bind<Scenes::MainScene::LineModelAnchors, Scenes::MainScene::IOnScreenLineModels>()
      .To(MakeLineModelAnchors)
      .AsSingle();

  // The screens: the overlay layers, and the root view with the factory screen as its first page.
  Scenes::MainScene::BindOverlays(container);
  Scenes::MainScene::BindFactoryScreen(container);
  // ConnectScreen is only passed on here, as a callback that takes the factory screen's
  // controller; the payouts it hooks up need the pool that BindOverlays has bound.
  Scenes::MainScene::BindMainView(container, ConnectScreen);
}

}  // namespace Velmora::Grillhaus

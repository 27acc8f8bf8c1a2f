#include "MainScene/Installers/MainSceneInstaller.h"

#include <memory>

#include "App/Audio/Deejay.h"
#include "App/Installers/SceneInstallers.h"
#include "App/Scenes/LoadingViewController.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "MainScene/Scene/FactorySceneLayout.h"
#include "MainScene/Scene/FactorySceneView.h"
#include "MainScene/Scene/MainScene.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::DiContainer;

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
        return std::make_shared<FactorySceneView>(c.Resolve<SceneBuilder>(),
                                                  c.Resolve<SceneManagement::LoadingViewController>(), camera,
                                                  layout.cameraOrigin);
      })
      .AsSingle();
}

}  // namespace Velmora::Grillhaus

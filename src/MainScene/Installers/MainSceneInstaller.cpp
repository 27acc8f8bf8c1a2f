#include "MainScene/Installers/MainSceneInstaller.h"

#include <memory>

#include "App/Installers/SceneInstallers.h"
#include "App/Scenes/LoadingViewController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "MainScene/Scene/FactorySceneView.h"
#include "MainScene/Scene/MainScene.h"
#include "Platform/DI/DiContainer.h"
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
        return std::make_shared<FactorySceneView>(c.Resolve<SceneBuilder>(),
                                                  c.Resolve<SceneManagement::LoadingViewController>());
      })
      .AsSingle();
}

}  // namespace Velmora::Grillhaus

/*
 * Registers each scene with the loader as a name, an optional function that builds its objects and
 * optional installers for its container. Preload and the intro have only a builder, Init only
 * installers, the empty scene neither, and the main scene both. The builders run when a scene
 * loads, not at registration, so they look up their services then.
 */
#include "MainScene/Installers/GameScenes.h"

#include <memory>
#include <vector>

#include "App/Audio/AudioManager.h"
#include "App/Boot/Preload.h"
#include "App/Installers/SceneInstallers.h"
#include "App/Intro/IntroScene.h"
#include "App/Scenes/LoadingViewController.h"
#include "FactoryScene/Installers/InGameInstaller.h"
#include "MainScene/Installers/MainSceneInstaller.h"
#include "MainScene/Scene/FactorySceneLayout.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus {

using Platform::DiContainer;
using Platform::Installer;

namespace {

// The loading controller and the loop are required; the audio manager, tweens, input and assets
// may be missing and then arrive as null. The raw pointers own nothing, so the container must keep
// those services while the intro uses them.
void BuildIntroScene(Platform::Scene& scene, DiContainer& c) {
  IntroSceneServices services;
  services.loadingViewController = c.Resolve<SceneManagement::LoadingViewController>();
  services.audioManager = c.TryResolve<AudioManager>();
  services.scheduler = &c.Resolve<Platform::GameLoop>()->Scheduler();
  services.tweens = c.TryResolve<Platform::TweenRunner>().get();
  services.input = c.TryResolve<Platform::InputSystem>().get();
  services.assets = c.TryResolve<Platform::AssetStore>().get();
  IntroScene::Build(scene, services);
}

}  // namespace

void GameScenes::Register(Platform::SceneLoader& loader, Platform::SceneWorld& world) {
  loader.Register(Preload, [](Platform::Scene& scene, DiContainer& c) {
    scene.CreateObject("Preload")->AddComponent<Grillhaus::Preload>(
        *c.Resolve<Platform::SceneLoader>(), c.TryResolve<Platform::TweenRunner>().get());
  });
  // Unlike the builders, the Init settings are made right here at registration, so the world has
  // to exist by now.
  loader.Register(
      Init, nullptr,
      std::vector<std::shared_ptr<Installer>>{
          std::make_shared<Installers::InitSceneSettingsInstaller>(Installers::MakeInitSceneSettings(world)),
          std::make_shared<Installers::InitSceneInstaller>()});
  loader.Register(Empty, nullptr);
  loader.Register(Intro, [](Platform::Scene& scene, DiContainer& c) { BuildIntroScene(scene, c); });
  // The layout is built before the container starts, so the driver finds its floor stack.
  loader.Register(
      Main,
      [](Platform::Scene& scene, DiContainer& c) {
        FactorySceneLayout::Build(scene, *c.Resolve<Platform::AssetStore>());
      },
      std::vector<std::shared_ptr<Installer>>{std::make_shared<MainSceneInstaller>(),
                                              std::make_shared<InGameInstaller>()});
}

}  // namespace Velmora::Grillhaus

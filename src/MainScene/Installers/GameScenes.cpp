#include "MainScene/Installers/GameScenes.h"

#include <memory>
#include <vector>

#include "App/Boot/Preload.h"
#include "App/Installers/SceneInstallers.h"
#include "App/Scenes/LoadingViewController.h"
#include "FactoryScene/Installers/InGameInstaller.h"
#include "MainScene/Installers/MainSceneInstaller.h"
#include "MainScene/Scene/FactorySceneLayout.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus {

using Platform::DiContainer;
using Platform::Installer;

namespace {

// Until the story's pages exist the intro goes straight on to the main scene.
class IntroStandIn final : public Platform::Component {
 public:
  explicit IntroStandIn(std::shared_ptr<SceneManagement::LoadingViewController> curtain)
      : curtain_(std::move(curtain)) {}

 protected:
  void Start() override { curtain_->LoadScene(GameScenes::Main, false); }

 private:
  std::shared_ptr<SceneManagement::LoadingViewController> curtain_;
};

void BuildIntroScene(Platform::Scene& scene, DiContainer& c) {
  scene.CreateObject("Intro")->AddComponent<IntroStandIn>(
      c.Resolve<SceneManagement::LoadingViewController>());
}

}  // namespace

void GameScenes::Register(Platform::SceneLoader& loader, Platform::SceneWorld& world) {
  loader.Register(Preload, [](Platform::Scene& scene, DiContainer& c) {
    scene.CreateObject("Preload")->AddComponent<Grillhaus::Preload>(
        *c.Resolve<Platform::SceneLoader>(), c.TryResolve<Platform::TweenRunner>().get());
  });
  loader.Register(
      Init, nullptr,
      std::vector<std::shared_ptr<Installer>>{
          std::make_shared<Installers::InitSceneSettingsInstaller>(Installers::MakeInitSceneSettings(world)),
          std::make_shared<Installers::InitSceneInstaller>()});
  loader.Register(Empty, nullptr);
  loader.Register(Intro, [](Platform::Scene& scene, DiContainer& c) { BuildIntroScene(scene, c); });
  // The layout is built before the container starts, so the driver finds its floor stack.
  loader.Register(
      Main, [](Platform::Scene& scene, DiContainer&) { FactorySceneLayout::Build(scene); },
      std::vector<std::shared_ptr<Installer>>{std::make_shared<MainSceneInstaller>(),
                                              std::make_shared<InGameInstaller>()});
}

}  // namespace Velmora::Grillhaus

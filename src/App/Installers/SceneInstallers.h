#pragma once
// The installers of the scenes the application frame owns (Init and loading), the tutorial's and
// the two that bind nothing, and the helper every scene installer uses for its root: a new
// component on a new object of the loading scene, made when the scene's container starts.
#include <functional>
#include <memory>
#include <string>

#include "Platform/DI/DiContainer.h"
#include "Platform/DI/Installer.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Controllers/Controller.h"
#include "UI/Controllers/Scene.h"

namespace Velmora::Platform {
class AudioClip;
}

namespace Velmora::Grillhaus::Installers {

// Binds Controller::Factory and the scene root TRoot (also as UI::SceneRoot and UI::IScene);
// `configure` gets the root once it is made.
template <class TRoot>
void BindSceneRoot(Platform::DiContainer& container, const std::string& objectName,
                   std::function<void(TRoot&)> configure = {}) {
  container.Bind<UI::Controller::Factory>()
      .To([](Platform::DiContainer& c) { return std::make_shared<UI::Controller::Factory>(c); })
      .AsSingle();
  container.Bind<TRoot, UI::SceneRoot, UI::IScene>()
      .To([objectName, configure](Platform::DiContainer& c) {
        auto object = c.Resolve<Platform::Scene>()->CreateObject(objectName);
        auto& root = object->AddComponent<TRoot>();
        root.Inject(*c.Resolve<UI::Controller::Factory>(), c.TryResolve<Platform::InputSystem>().get(),
                    c.TryResolve<Platform::GameLoop>().get());
        if (configure) configure(root);
        return std::static_pointer_cast<TRoot>(root.shared_from_this());
      })
      .AsSingle()
      .NonLazy();
}

class InitSceneInstaller final : public Platform::Installer {
 public:
  struct Settings {
    std::shared_ptr<Platform::SceneObject> InitView;
  };
  // Hooks run first, right after the social SDK has been started, before the scene's own bindings.
  static constexpr const char* FirstHookPoint = "Init";
  void InstallBindings(Platform::DiContainer& container) override;
};

class InitSceneSettingsInstaller final : public Platform::Installer {
 public:
  explicit InitSceneSettingsInstaller(InitSceneInstaller::Settings settings)
      : settings_(std::move(settings)) {}
  void InstallBindings(Platform::DiContainer& container) override;

 private:
  InitSceneInstaller::Settings settings_;
};

// The Init view's template: the game's name and the logo sound (when the bundle has it).
InitSceneInstaller::Settings MakeInitSceneSettings(Platform::SceneWorld& world);

class LoadingSceneInstaller final : public Platform::Installer {
 public:
  struct Settings {
    std::shared_ptr<Platform::AudioClip> MusicAudioClip;
  };
  void InstallBindings(Platform::DiContainer& container) override;
};

class LoadingSceneSettingsInstaller final : public Platform::Installer {
 public:
  explicit LoadingSceneSettingsInstaller(LoadingSceneInstaller::Settings settings)
      : settings_(std::move(settings)) {}
  void InstallBindings(Platform::DiContainer& container) override;

 private:
  LoadingSceneInstaller::Settings settings_;
};

// Binds the tutorials by name and their manager once the tutorial library has any; it has none
// yet, so this binds nothing.
class TutorialInstaller final : public Platform::Installer {
 public:
  void InstallBindings(Platform::DiContainer&) override {}
};

class ApiRequestInstaller final : public Platform::Installer {
 public:
  void InstallBindings(Platform::DiContainer&) override {}
};

class DataInstaller final : public Platform::Installer {
 public:
  void InstallBindings(Platform::DiContainer&) override {}
};

}  // namespace Velmora::Grillhaus::Installers

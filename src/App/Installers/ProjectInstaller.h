#pragma once
// The process-wide composition: the engine's pieces the process made, the game's model (through
// the model's own installer), the application services (bundles, scenes and the loading curtain,
// localization, quality, render images and their showcases, effects, data assets, the boot's
// services) and the dialogs (alerts and toasts, each a pool made in advance) with their dim layer.
// Initialise steps run design data first (-10), the shop's packages (-1), everything else in binding
// order (0), and the node factories of every stage last (1).
#include <filesystem>
#include <memory>

#include "App/Boot/AppVersionCheck.h"
#include "App/Bundles/AssetBundleManager.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Application/SystemLanguage.h"
#include "Platform/DI/Installer.h"

namespace Velmora::Platform {
class AssetStore;
class GraphicsSettings;
class IRemoteConfig;
class ILocalNotificationService;
class IUrlOpener;
class InstallHooks;
class IWebRequestFactory;
class SceneLoader;
class SceneObject;
class SceneWorld;
class StoredSettings;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Installers {

class ProjectInstaller final : public Platform::Installer {
 public:
  // The templates the bindings copy; ProjectSettingsInstaller binds them.
  struct Settings {
    std::shared_ptr<Platform::SceneObject> DimView;
    std::shared_ptr<Platform::SceneObject> AlertDialog;
    std::shared_ptr<Platform::SceneObject> LoadingView;
    std::shared_ptr<Platform::SceneObject> MessagePrompt;
    // The rectangle screen-space effects are parented to.
    std::shared_ptr<Platform::SceneObject> VisualEffectParent;
  };

  static constexpr int AlertDialogPoolSize = 10;
  static constexpr const char* AlertDialogGroup = "AlertDialog";
  static constexpr int MessagePromptPoolSize = 5;
  static constexpr const char* MessagePromptGroup = "MessagePrompt";
  static constexpr const char* GameSaveBasePathId = "GameSaveBasePath";
  static constexpr const char* GameSaveBaseKeyId = "GameSaveBaseKey";
  // Hooks run after the application services and before the dialogs.
  static constexpr const char* ServicesHookPoint = "Project.Services";
  // Hooks run between the rewarded videos' adapter and the analytics fan-out: the back-end client
  // and its integration, which the fan-out logs to.
  static constexpr const char* BackendHookPoint = "Project.Backend";

  // What the process has made before the container: the engine's pieces and the model's settings.
  // The world, the loader and the tween runner outlive the container.
  struct Environment {
    Mintwell::ModelInstaller::Settings model;
    Platform::SceneWorld* world = nullptr;
    Platform::SceneLoader* loader = nullptr;
    std::shared_ptr<Platform::TweenRunner> tweens;
    std::shared_ptr<Platform::StoredSettings> storedSettings;
    std::shared_ptr<Platform::AssetStore> assets;  // the design data's folder
    std::shared_ptr<Platform::GraphicsSettings> graphics;
    Platform::SystemLanguage systemLanguage = Platform::SystemLanguage::English;
    std::shared_ptr<Platform::IWebRequestFactory> web;
    AssetBundleManager::Settings bundles;
    // The remote configuration where no hook binds the Firebase wrapper; none: an offline stand-in.
    std::shared_ptr<Platform::IRemoteConfig> remoteConfig;
    // The system's notification service; none: the schedule is kept in memory and nothing is shown.
    std::shared_ptr<Platform::ILocalNotificationService> notifications;
    std::shared_ptr<Platform::IUrlOpener> urlOpener;
    AppVersionSettings versions;
    // What the libraries above the scenes bind (platform services, meta screens, tutorials); none
    // leaves the stand-ins.
    std::shared_ptr<Platform::InstallHooks> hooks;
  };

  // A missing piece throws ArgumentException naming it.
  explicit ProjectInstaller(Environment environment);
  void InstallBindings(Platform::DiContainer& container) override;

 private:
  void InstallEngine(Platform::DiContainer& container);
  void InstallModel(Platform::DiContainer& container);
  void InstallApplication(Platform::DiContainer& container);
  void InstallBackend(Platform::DiContainer& container);
  void InstallDialogs(Platform::DiContainer& container);
  void InstallLoading(Platform::DiContainer& container);

  Environment environment_;
};

// The project's templates as inactive objects of the world's persistent scene.
ProjectInstaller::Settings MakeProjectTemplates(Platform::SceneWorld& world);

// The process-wide container in its order: the settings (templates made in the environment's
// world), the project's bindings, then the audio services.
void InstallProjectContext(Platform::DiContainer& container, ProjectInstaller::Environment environment);

}  // namespace Velmora::Grillhaus::Installers

#pragma once
// The Init scene: loads the player's save (telling the player when the game cannot be saved),
// applies the time spent offline, checks the app version and picks the first real scene ("Scenes/Main" for a
// player past the first tutorial, "Scenes/Intro" for a new one, "Scenes/Preload" again when the version is
// outdated or the check fails).
#include <memory>
#include <string>

#include "App/Boot/AppVersionCheck.h"
#include "App/Boot/BootModel.h"
#include "App/Scenes/LoadingViewController.h"
#include "UI/Controllers/Scene.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Dialogs/AlertDialog.h"

namespace Velmora::Platform {
class AudioClip;
class InputSystem;
class IRemoteConfig;
class IUrlOpener;
}  // namespace Velmora::Platform
namespace Velmora::Localization {
class ILocalizationManager;
}

namespace Velmora::Grillhaus {

class AudioManager;

class InitView : public UI::View {
 public:
  std::shared_ptr<Platform::AudioClip> LogoAudioClip;
};

struct BootScenes {
  static constexpr const char* Preload = "Scenes/Preload";
  static constexpr const char* Init = "Init";
  static constexpr const char* Main = "Scenes/Main";
  static constexpr const char* Intro = "Scenes/Intro";
  static constexpr const char* FirstTutorial = "Tutorial1";
};

class InitViewController : public UI::ViewController<InitView> {
 public:
  struct Services {
    std::shared_ptr<AudioManager> audioManager;  // optional
    std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController;
    std::shared_ptr<IBootModel> model;
    std::shared_ptr<Platform::IRemoteConfig> remoteConfig;
    std::shared_ptr<UI::AlertDialog::Factory> alertDialogFactory;
    std::shared_ptr<Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<Platform::IUrlOpener> urlOpener;
    AppVersionSettings versionSettings;
    // Optional: switched to pointer input while the controller lives, back to gestures after.
    Platform::InputSystem* input = nullptr;
  };

  InitViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                     InitView* view, Services services);

  ~InitViewController() override;

  void Start() override;
  void Dispose() override;

  // The running check; empty before Start.
  Platform::Task<void>& CheckTask() { return check_; }

 private:
  // The check works on its own copy of the services: the controller may end with its scene while
  // a dialog is still open, and then the check stops at its next step.
  static Platform::Task<void> CheckAppVersionAsync(Services services, std::shared_ptr<const bool> alive);
  static Platform::Task<void> RunCheck(Services services, std::shared_ptr<const bool> alive);

  Services services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Platform::Task<void> check_;
};

class InitScene : public UI::Scene<InitViewController> {};

}  // namespace Velmora::Grillhaus

/*
 * Runs the first scene of the game: it loads the save, settles the offline time, starts the ads
 * and then checks the app version in a coroutine that picks the next scene. A match or an
 * unverifiable version leads into the game, while a mismatch offers the store and loads the
 * preload scene. The coroutine can outlast the controller, so the two share a flag that is cleared
 * on disposal or destruction, and the check reads it after its waits before going on.
 */
#include "App/Boot/InitViewController.h"

#include <chrono>

#include "App/Audio/AudioManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/InputSystem.h"

namespace Velmora::Grillhaus {

using Platform::Log;
using Platform::NetworkReachability;
using Platform::Task;

InitViewController::InitViewController(Platform::DiContainer* container,
                                       Platform::Observable<Platform::Unit> frames, InitView* view,
                                       Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {}

InitViewController::~InitViewController() { *alive_ = false; }

void InitViewController::Dispose() {
  *alive_ = false;
  // The flag is already cleared here, so a check that resumes during or after the base class's
  // teardown loads no scene.
  ViewController::Dispose();
  if (services_.input != nullptr) services_.input->SetMode(Platform::InputMode::Gestures);
}

void InitViewController::Start() {
  ViewController::Start();
  services_.loadingViewController->Show(false, true);
  // The Init scene's dialogs are pressed like any button; the gestures come back with the next scene.
  if (services_.input != nullptr) services_.input->SetMode(Platform::InputMode::Pointer);
  if (auto* view = LiveView(); view != nullptr && view->LogoAudioClip && services_.audioManager)
    services_.audioManager->PlaySFX(view->LogoAudioClip, nullptr, false);
  // The load comes first because the two steps after it depend on its outcome: whether saving
  // works, and the offline time.
  services_.model->LoadPlayerSave();
  // The log already says why; the player is told on the screen, and the boot goes on without
  // waiting for the press, so a game nobody watches plays on too.
  if (!services_.model->SavingAvailable()) {
    const auto& texts = *services_.localizationManager;
    services_.alertDialogFactory
        ->Create("", texts.Get("SAVE_FOLDER_NOT_WRITABLE", "Common"), texts.Get("OK", "Common"))
        ->Show();
  }
  services_.model->HandleOfflineTimeElapsed();
  services_.model->PreloadAds();
  check_ = RunCheck(services_, alive_);
}

// Both parameters are taken by value: the coroutine keeps its own copies and refers to nothing
// inside the controller, which may be gone when it resumes.
Task<void> InitViewController::RunCheck(Services services, std::shared_ptr<const bool> alive) {
  bool failed = false;
  try {
    co_await CheckAppVersionAsync(services, alive);
  } catch (const std::exception& error) {
    Log::Exception(error, "The app-version check failed");
    failed = true;
  }
  if (failed && *alive) services.loadingViewController->LoadScene(BootScenes::Preload, false);
}

Task<void> InitViewController::CheckAppVersionAsync(Services services, std::shared_ptr<const bool> alive) {
  auto& remote = *services.remoteConfig;
  const auto& texts = *services.localizationManager;
  // Offline there is nothing to fetch, so the comparison below runs at once, without the dialog.
  if (remote.Reachability() != NetworkReachability::NotReachable) {
    auto checking = services.alertDialogFactory->Create("", texts.Get("CHECKING_APP_VERSION", "Common"));
    co_await checking->ShowAsync();
    if (!*alive) co_return;
    try {
      // A failed fetch is logged and does not end the check; CheckAppVersion then judges by
      // whether the service is ready.
      co_await remote.FetchRemoteConfigAndActivateAsync(std::chrono::milliseconds::zero());
    } catch (...) {
      remote.LogException(std::current_exception());
    }
    // Dismissed before the flag is read, so the dialog does not stay open when the controller has
    // gone during the fetch.
    checking->Dismiss();
    if (!*alive) co_return;
  }
  const auto result = CheckAppVersion(remote, services.versionSettings);
  if (result == AppVersionCheckResult::Unverified)
    Log::Warning("Remote configuration is not ready: the app version could not be checked");
  // Unverified passes like a match. A player whose first tutorial is recorded as completed goes to
  // the main scene, others to the intro.
  if (result != AppVersionCheckResult::Mismatch) {
    services.loadingViewController->SetLoadingProgress(0.5f, 1.0f, 3.0f);
    services.loadingViewController->LoadScene(
        services.model->IsTutorialCompleted(BootScenes::FirstTutorial) ? BootScenes::Main : BootScenes::Intro,
        false);
    co_return;
  }
  auto outdated = services.alertDialogFactory->Create("", texts.Get("APP_VERSION_NOT_MATCH", "Common"),
                                                      texts.Get("GO", "Common"));
  co_await outdated->ShowAsync();
  if (!*alive) co_return;
  if (const auto url = StoreUrl(remote, services.versionSettings)) {
    if (!services.urlOpener->OpenURL(*url)) Log::Error("Could not open the store page " + *url);
  } else {
    Log::Error("No acceptable store address is configured");
  }
  // Reached whether or not the store page opened, so an outdated app never gets from here to the
  // main or intro scene.
  services.loadingViewController->LoadScene(BootScenes::Preload, false);
}

}  // namespace Velmora::Grillhaus

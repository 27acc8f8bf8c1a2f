/*
 * Switches scenes behind the curtain and returns to the previous scene when the switch fails.
 * LoadScene starts LoadAndLog without waiting, and that awaits LoadSceneAsync, which does the work
 * through the scene manager and calls Restore on failure. The view is looked up again after the
 * loads, since it may be gone by then; without it the switch still runs, only uncovered.
 */
#include "App/Scenes/LoadingViewController.h"

#include <exception>

#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tasks/Waits.h"

namespace Velmora::SceneManagement {

using Platform::LoadSceneMode;
using Platform::Log;
using Platform::Scene;
using Platform::Task;

LoadingViewController::LoadingViewController(Platform::DiContainer* container,
                                             Platform::Observable<Platform::Unit> frames, LoadingView* view,
                                             std::shared_ptr<SceneManager> sceneManager)
    : ViewController(container, std::move(frames), view), sceneManager_(std::move(sceneManager)) {}

void LoadingViewController::Initialize() {
  ViewController::Initialize();
  Start();
}

void LoadingViewController::Start() {
  ViewController::Start();
  // The curtain starts hidden; LoadSceneAsync raises it when needed.
  Show(false, false);
}

void LoadingViewController::LoadScene(std::string scenePath, bool forceReload) {
  Log::Information("Do Load Scene : " + scenePath);
  Platform::Forget(LoadAndLog(std::move(scenePath), forceReload));
}

// Takes the path by value, because the coroutine can outlive the call that started it.
Task<void> LoadingViewController::LoadAndLog(std::string scenePath, bool forceReload) {
  try {
    auto scene = co_await LoadSceneAsync(std::move(scenePath), forceReload);
    if (scene) Log::Information("Scene Loaded: " + scene->Name());
  } catch (const std::exception&) {
    // LoadSceneAsync has reported it.
  }
}

Task<std::shared_ptr<Scene>> LoadingViewController::LoadSceneAsync(std::string scenePath, bool forceReload) {
  // A scene that is already loaded is returned without moving the curtain, unless a reload is
  // forced. The match is by the path's last segment.
  if (auto loaded = sceneManager_->GetLoadedScene(scenePath); loaded && !forceReload) co_return loaded;
  if (!sceneManager_->CanLoad(scenePath)) {
    Log::Error("Cannot load the scene \"" + scenePath + "\": no such scene; staying on the current one");
    co_return nullptr;
  }
  // Copied before loading, because the single-mode load of the empty scene replaces the manager's
  // current path.
  const std::string previousPath = sceneManager_->CurrentScenePath();
  auto* view = LiveView();
  if (view != nullptr) co_await view->ShowAsync(true, false);

  std::shared_ptr<Platform::Scene> scene;
  // Kept for later, since a catch block cannot co_await and both Restore and lowering the curtain
  // have to be awaited.
  std::exception_ptr failure;
  try {
    co_await sceneManager_->LoadSceneAsync(EmptyScenePath, LoadSceneMode::Single);
    scene = co_await sceneManager_->LoadSceneAsync(scenePath, LoadSceneMode::Single);
  } catch (const std::exception& error) {
    failure = std::current_exception();
    Log::Exception(error, "Loading the scene \"" + scenePath + "\" failed");
  }
  // A load can also end without an exception and without a scene; that is treated as a failure
  // too, but the caller gets null.
  if (failure || !scene) {
    if (!failure) Log::Error("Loading the scene \"" + scenePath + "\" gave no scene");
    co_await Restore(previousPath);
  } else {
    co_await Platform::Delay(HoldMilliseconds);
  }
  if ((view = LiveView()) != nullptr) co_await view->ShowAsync(false, false);
  // Rethrown last, so the caller sees the error only once the curtain is down.
  if (failure) std::rethrow_exception(failure);
  co_return scene;
}

Task<void> LoadingViewController::Restore(const std::string& previousPath) {
  // No scene was loaded in single mode before, so there is none to go back to.
  if (previousPath.empty()) co_return;
  try {
    co_await sceneManager_->LoadSceneAsync(previousPath, LoadSceneMode::Single);
  } catch (const std::exception& error) {
    // Logged and not rethrown, so the curtain still comes down and the caller gets the first
    // error.
    Log::Exception(error, "Going back to the scene \"" + previousPath + "\" failed");
  }
}

void LoadingViewController::SetLoadingProgress(float value) {
  if (auto* view = LiveView()) view->SetLoadingProgress(value);
}

void LoadingViewController::SetLoadingProgress(float fromValue, float toValue, float duration) {
  if (auto* view = LiveView()) view->SetLoadingProgress(fromValue, toValue, duration);
}

}  // namespace Velmora::SceneManagement

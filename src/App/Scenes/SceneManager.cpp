/*
 * Resolves scene paths and passes loads and unloads to the scene loader one at a time. Paths are
 * checked against the build list, while the loader is asked by scene name.
 */
#include "App/Scenes/SceneManager.h"

#include "Platform/Scene/Scene.h"

namespace Velmora::SceneManagement {

using Platform::LoadSceneMode;
using Platform::Scene;
using Platform::Task;

SceneManager::SceneManager(Platform::SceneLoader& loader) : loader_(&loader) {}

std::string SceneManager::SceneName(std::string_view scenePath) {
  // "Scenes/Main" gives "Main"; a path without a slash is already the name.
  const auto slash = scenePath.find_last_of('/');
  return std::string(slash == std::string_view::npos ? scenePath : scenePath.substr(slash + 1));
}

bool SceneManager::CanLoad(std::string_view scenePath) const {
  return loader_->GetBuildIndexByScenePath(scenePath) >= 0 ||
         loader_->GetBuildIndexByScenePath("AssetBundles/" + std::string(scenePath)) >= 0;
}

std::shared_ptr<Scene> SceneManager::GetLoadedScene(std::string_view scenePath) const {
  return loader_->GetSceneByName(SceneName(scenePath));
}

Task<std::shared_ptr<Scene>> SceneManager::LoadSceneAsync(std::string scenePath, LoadSceneMode mode) {
  // The permit lives until the coroutine ends, so a return or an exception releases the lock.
  auto permit = co_await semaphore_.LockAsync();
  if (!CanLoad(scenePath)) co_return nullptr;
  auto scene = co_await loader_->LoadSceneAsync(SceneName(scenePath), mode);
  // Reached only when the load did not throw; other modes leave the current path alone.
  if (mode == LoadSceneMode::Single) currentPath_ = scenePath;
  co_return scene;
}

Task<void> SceneManager::UnloadSceneAsync(std::string scenePath) {
  auto permit = co_await semaphore_.LockAsync();
  // Checked under the lock, since an earlier holder may have unloaded the scene already.
  if (GetLoadedScene(scenePath)) co_await loader_->UnloadSceneAsync(SceneName(scenePath));
}

}  // namespace Velmora::SceneManagement

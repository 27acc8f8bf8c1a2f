#pragma once
// Loads one scene at a time by path ("Scenes/Main"; the loader knows it by its last segment).
// A path the build list knows, directly or under "AssetBundles", loads through the scene loader;
// any other path yields no scene. Loads and unloads take one lock, so they never overlap.
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Scene/SceneLoader.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {
class Scene;
}

namespace Velmora::SceneManagement {

class SceneManager {
 public:
  explicit SceneManager(Platform::SceneLoader& loader);

  // The loaded scene, or none when the path is unknown. A failing load releases the lock and
  // faults the task.
  Platform::Task<std::shared_ptr<Platform::Scene>> LoadSceneAsync(std::string scenePath,
                                                                  Platform::LoadSceneMode mode);
  Platform::Task<void> UnloadSceneAsync(std::string scenePath);

  // Whether LoadSceneAsync can find the path.
  bool CanLoad(std::string_view scenePath) const;
  // The loaded scene of that path's name, if any.
  std::shared_ptr<Platform::Scene> GetLoadedScene(std::string_view scenePath) const;
  Platform::SceneLoader& Loader() const { return *loader_; }
  // The path of the last scene loaded in single mode; empty before the first.
  const std::string& CurrentScenePath() const { return currentPath_; }

  static std::string SceneName(std::string_view scenePath);

 private:
  Platform::SceneLoader* loader_;
  Platform::AsyncLock semaphore_;
  std::string currentPath_;
};

}  // namespace Velmora::SceneManagement

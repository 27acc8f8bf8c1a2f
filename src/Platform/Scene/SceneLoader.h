#pragma once
// Scenes by path ("Scenes/Main"; the name is the last segment), each made by a registered
// builder. Loading makes the scene's container, a child of the process-wide one, runs the
// scene's installers into it (the container binds the Scene itself), runs the builder, then starts the
// container; unloading destroys the scene's objects and then ends its container. Single mode unloads every
// loaded scene first (persistent objects stay). The build list is the registered paths, in order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {

class DiContainer;
class GameLoop;
class Installer;
class Scene;
class SceneWorld;

enum class LoadSceneMode { Single, Additive };

class SceneLoader {
 public:
  using Builder = std::function<void(Scene& scene, DiContainer& container)>;

  SceneLoader(SceneWorld& world, DiContainer& projectContainer);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // A path registered twice throws ArgumentException. Scenes outside the build list load the
  // same way but have build index -1 and are not counted in it.
  void Register(std::string path, Builder builder, std::vector<std::shared_ptr<Installer>> installers = {},
                bool inBuildList = true);

  // --- Build list ---
  int SceneCountInBuildSettings() const;
  // -1 when the path is not in the build list.
  int GetBuildIndexByScenePath(std::string_view path) const;

  // --- Loading, by name or path; an unknown scene throws ArgumentException ---
  std::shared_ptr<Scene> LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads in the next frame and ends with the loaded scene; a failure faults the task.
  Task<std::shared_ptr<Scene>> LoadSceneAsync(std::string nameOrPath,
                                              LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads a loaded scene by name; false when none is loaded under that name.
  bool UnloadScene(std::string_view name);
  // Unloads in the next frame.
  Task<void> UnloadSceneAsync(std::string name);

  // Loaded scenes by name; none when not loaded.
  std::shared_ptr<Scene> GetSceneByName(std::string_view name) const;
  int SceneCount() const;

  // Ticks the scene containers (their ITickable bindings), oldest scene first.
  void Tick();
  // Ticks with the loop's Update from then on.
  void Attach(GameLoop& loop);

  Event<Scene&, LoadSceneMode> SceneLoaded;
  Event<Scene&> SceneUnloaded;

 private:
  struct Entry {
    std::string path;
    std::string name;
    Builder builder;
    std::vector<std::shared_ptr<Installer>> installers;
    int buildIndex;
  };
  const Entry& Find(std::string_view nameOrPath) const;
  void Unload(Scene& scene);

  SceneWorld& world_;
  DiContainer& project_;
  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<Scene>> loaded_;
  int buildCount_ = 0;
  CompositeDisposable subscriptions_;
};

}  // namespace Velmora::Platform

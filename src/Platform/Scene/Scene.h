#pragma once
// A loaded scene: its root objects in order and, when the loader made it, its container (a
// child of the process-wide one, ended when the scene unloads). Made by SceneWorld::CreateScene
// or the SceneLoader; after it closes it holds nothing and IsLoaded is false.
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Platform {

class DiContainer;
class SceneObject;
class SceneWorld;

class Scene {
  struct Key {};

 public:
  Scene(Key, SceneWorld& world, std::string name, std::string path, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  // Position in the loader's build list, -1 when the scene is not in it.
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  SceneWorld& World() const { return *world_; }

  // A new active root object, last of the roots. Throws InvalidOperationException once closed.
  std::shared_ptr<SceneObject> CreateObject(std::string name);
  const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }

  // The scene's container; none for scenes made without the loader.
  DiContainer* Container() const { return container_.get(); }
  void SetContainer(std::unique_ptr<DiContainer> container);

 private:
  friend class SceneObject;
  friend class SceneWorld;

  SceneWorld* world_;
  std::string name_;
  std::string path_;
  int buildIndex_;
  bool loaded_ = true;
  std::vector<std::shared_ptr<SceneObject>> roots_;
  std::unique_ptr<DiContainer> container_;
};

}  // namespace Velmora::Platform

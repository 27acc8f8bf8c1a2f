/*
 * Keeps a table of registered scenes and a list of the loaded ones in load order. A load finds the
 * entry, closes the loaded scenes in Single mode, has the world create the new one and then fills
 * its container. SceneWorld destroys the objects and disposes the container; the code here tracks
 * what is loaded and raises the events.
 */
#include "Platform/Scene/SceneLoader.h"

#include <algorithm>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tasks/Waits.h"

namespace Velmora::Platform {

namespace {

std::string LastSegment(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

SceneLoader::SceneLoader(SceneWorld& world, DiContainer& projectContainer)
    : world_(world), project_(projectContainer) {}

// The loop's callback captures this, so it is dropped before the members go.
SceneLoader::~SceneLoader() { subscriptions_.Dispose(); }

void SceneLoader::Register(std::string path, Builder builder,
                           std::vector<std::shared_ptr<Installer>> installers, bool inBuildList) {
  if (path.empty()) throw ArgumentException("A scene needs a path");
  for (const Entry& e : entries_)
    if (e.path == path) throw ArgumentException("Scene '" + path + "' is registered twice");
  std::string name = LastSegment(path);
  // The count rises for listed scenes alone, so registering a listed, an unlisted and a listed
  // scene gives 0, -1 and 1.
  entries_.push_back({std::move(path), std::move(name), std::move(builder), std::move(installers),
                      inBuildList ? buildCount_++ : -1});
}

int SceneLoader::SceneCountInBuildSettings() const { return buildCount_; }

int SceneLoader::GetBuildIndexByScenePath(std::string_view path) const {
  for (const Entry& e : entries_)
    if (e.path == path) return e.buildIndex;
  return -1;
}

const SceneLoader::Entry& SceneLoader::Find(std::string_view nameOrPath) const {
  // All paths are tried before the names, so an exact path wins over an earlier entry with that
  // name. Among equal names the first registered wins.
  for (const Entry& e : entries_)
    if (e.path == nameOrPath) return e;
  for (const Entry& e : entries_)
    if (e.name == nameOrPath) return e;
  throw ArgumentException("Scene '" + std::string(nameOrPath) + "' is not registered with the scene loader");
}

std::shared_ptr<Scene> SceneLoader::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
  const Entry& entry = Find(nameOrPath);
  // Find has already thrown for an unknown scene, so a wrong name leaves the loaded ones alone.
  // Unload shortens the list, which ends the loop.
  if (mode == LoadSceneMode::Single)
    while (!loaded_.empty()) Unload(*loaded_.back());
  std::shared_ptr<Scene> scene = world_.CreateScene(entry.name, entry.path, entry.buildIndex);
  // Listed before it is filled, so installers and the builder can find it by name and Unload can
  // take it out after a failure.
  loaded_.push_back(scene);
  try {
    scene->SetContainer(project_.CreateChild());
    DiContainer& container = *scene->Container();
    // The scene's installers place their roots and views in it. Not owned: the scene ends its
    // container.
    container.Bind<Scene>().FromInstance(std::shared_ptr<Scene>(scene.get(), [](Scene*) {}));
    for (const auto& installer : entry.installers) container.Install(*installer);
    if (entry.builder) entry.builder(*scene, container);
    container.Start();
  } catch (...) {
    // A scene that failed half-way is not left loaded.
    Unload(*scene);
    throw;
  }
  // An additive load leaves the active scene alone, unless there was none and CreateScene took
  // this one.
  if (mode == LoadSceneMode::Single) world_.SetActiveScene(*scene);
  SceneLoaded.Invoke(*scene, mode);
  return scene;
}

Task<std::shared_ptr<Scene>> SceneLoader::LoadSceneAsync(std::string nameOrPath, LoadSceneMode mode) {
  Find(nameOrPath);  // an unknown scene fails before the wait
  co_await NextFrame();
  co_return LoadScene(nameOrPath, mode);
}

void SceneLoader::Unload(Scene& scene) {
  // Both this list and the world's drop the scene below; this reference keeps it alive for the
  // SceneUnloaded listeners.
  std::shared_ptr<Scene> keep;
  auto found = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (found != loaded_.end()) {
    keep = *found;
    loaded_.erase(found);
  }
  world_.CloseScene(scene);
  SceneUnloaded.Invoke(scene);
}

bool SceneLoader::UnloadScene(std::string_view name) {
  std::shared_ptr<Scene> scene = GetSceneByName(name);
  if (!scene) return false;
  Unload(*scene);
  return true;
}

Task<void> SceneLoader::UnloadSceneAsync(std::string name) {
  co_await NextFrame();
  UnloadScene(name);
}

std::shared_ptr<Scene> SceneLoader::GetSceneByName(std::string_view name) const {
  for (const auto& s : loaded_)
    if (s->Name() == name) return s;
  return nullptr;
}

int SceneLoader::SceneCount() const { return static_cast<int>(loaded_.size()); }

void SceneLoader::Tick() {
  // A tick may load or unload scenes, so the size is read again each round and the scene is held
  // by its own reference.
  for (size_t i = 0; i < loaded_.size(); ++i) {
    std::shared_ptr<Scene> scene = loaded_[i];
    if (scene->Container() != nullptr && !scene->Container()->Ended()) scene->Container()->Tick();
  }
}

void SceneLoader::Attach(GameLoop& loop) {
  subscriptions_.Add(loop.SubscribeUpdate([this] { Tick(); }));
}

}  // namespace Velmora::Platform

#pragma once
// Every scene, the persistent objects and the lifecycle of their components. The world runs
// the hooks of Component when driven: by a GameLoop it is attached to, or by a test calling
// FixedStep, Frame or the single passes. Each frame: pending Starts, Update, LateUpdate, then
// the deferred destroys. Instance ids are the world's own, so a new world starts afresh.
// Main thread only; a frame allocates nothing once the lists have grown to size.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"

namespace Velmora::Platform {

class Component;
class GameLoop;
class Scene;
class SceneObject;

// The display the world is seen on (set by the window layer, or a test): pixels, with the safe
// area (the part no notch or rounded corner covers) as x, y, width, height from the bottom left.
struct ScreenInfo {
  int width = 1080;
  int height = 1920;
  float dpi = 326.0f;
  float safeX = 0.0f, safeY = 0.0f, safeWidth = 1080.0f, safeHeight = 1920.0f;
  ScreenInfo() = default;
  ScreenInfo(int w, int h)
      : width(w), height(h), safeWidth(static_cast<float>(w)), safeHeight(static_cast<float>(h)) {}
};

struct FrameTime {
  double time = 0.0;  // scaled game time at the start of the frame
  double deltaTime = 0.0;
  double unscaledTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double fixedTime = 0.0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1.0;
  std::int64_t frameCount = 0;
};

class SceneWorld {
 public:
  static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

  SceneWorld();
  // Destroys every object of every scene (OnDisable, then OnDestroy) and ends their containers.
  ~SceneWorld();
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;

  // --- Scenes ---
  // A new, empty, loaded scene; the first becomes the active scene.
  std::shared_ptr<Scene> CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
  // Destroys the scene's objects at once, then ends its container; it is no longer loaded.
  void CloseScene(Scene& scene);
  // Loaded scenes in load order; the persistent scene is not among them.
  const std::vector<std::shared_ptr<Scene>>& Scenes() const { return scenes_; }
  Scene* FindScene(std::string_view name) const;
  // Where new root objects go by default (Instantiate without parent). None when no scene is loaded.
  Scene* ActiveScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene);
  // Objects that outlive every scene change; DontDestroyOnLoad moves a root object there.
  Scene& PersistentScene() const { return *persistent_; }
  void DontDestroyOnLoad(SceneObject& object);

  // --- Objects ---
  // The first active object with this name, or at this path ("a/b"; "/a/b" starts at a root),
  // in scene order, persistent objects last. Inactive objects are never found.
  SceneObject* Find(std::string_view nameOrPath) const;
  // A copy of the object, its components and everything below it. Without a parent the copy
  // is a root of the active scene at the original's world pose; with one, worldPositionStays
  // false keeps the original's local pose under the new parent. Throws InvalidOperationException
  // when a component cannot be copied or no scene is loaded.
  std::shared_ptr<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                                           bool worldPositionStays = false);
  // Deferred to the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(SceneObject& object);
  void DestroyImmediate(Component& component);

  // --- Driving ---
  // Subscribes the world to the loop's fixed step, Update, LateUpdate, pause and quit; the world
  // reads its times from the loop. One loop at a time; Detach (or the destructor) ends it.
  void Attach(GameLoop& loop);
  void Detach();
  // Manual driving for tests and tools: one fixed step of time.fixedDeltaTime; one frame of
  // deltaSeconds of real time (scaled by time.timeScale).
  void FixedStep();
  void Frame(double deltaSeconds);
  // The passes a frame is made of.
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();

  const FrameTime& Time() const { return time_; }
  FrameTime& MutableTime() { return time_; }

  // --- Application state, sent to every active and enabled component ---
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  void Quit();

  const ScreenInfo& GetScreen() const { return screen_; }
  void SetScreen(const ScreenInfo& screen) { screen_ = screen; }

  // One T for this world, made on first use (with the world when T takes it), ended after the
  // world's scenes: its event system, input, physics and audio.
  template <class T>
  T& Service() {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) {
      if constexpr (std::is_constructible_v<T, SceneWorld&>)
        slot = std::make_shared<T>(*this);
      else
        slot = std::make_shared<T>();
    }
    return *static_cast<T*>(slot.get());
  }

  int NextInstanceId() { return ++lastInstanceId_; }
  int UpdateListSize() const { return static_cast<int>(updateList_.size()); }

 private:
  friend class Component;
  friend class SceneObject;

  // Lifecycle steps, called by SceneObject and Component.
  void Activate(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void ForgetStart(Component& c);
  void MarkDestroyed(SceneObject& object);
  void RemoveFromUpdate(Component& component);
  void RunStarts();
  void RunPass(void (Component::*hook)(), const char* name);
  void Compact();
  template <class Hook>
  void Broadcast(Hook hook);

  std::vector<std::shared_ptr<Scene>> scenes_;
  std::shared_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  std::vector<Component*> updateList_;
  std::vector<std::shared_ptr<Component>> startQueue_;
  std::vector<std::shared_ptr<SceneObject>> destroyObjects_;
  std::vector<std::shared_ptr<Component>> destroyComponents_;
  int updateHoles_ = 0;
  int iterating_ = 0;
  int lastInstanceId_ = 0;
  FrameTime time_;
  ScreenInfo screen_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  GameLoop* loop_ = nullptr;
  CompositeDisposable loopSubscriptions_;
};

}  // namespace Velmora::Platform

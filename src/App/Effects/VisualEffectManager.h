#pragma once
// Visual effects by name: each loaded from the bundle of the same lower-case name, with one
// counted pool of copies per effect. Play takes a copy to a place (following a target when
// given) and takes it back into its pool as soon as it is no longer active (checked every
// frame). An effect that is not loaded does not play: Play logs it and gives none.
// Main thread only.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Effects/VisualEffectPool.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {
class Camera;
class Component;
class SceneObject;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class AssetBundleManager;
class VisualEffect;
class VisualEffectTemplate;

class VisualEffectManager {
 public:
  // Copies are made under `parent`; `everyUpdate` ticks once per rendered frame.
  VisualEffectManager(std::shared_ptr<AssetBundleManager> assetBundleManager,
                      VisualEffectPoolSettings settings, std::shared_ptr<Platform::SceneObject> parent,
                      Platform::Observable<Platform::Unit> everyUpdate);
  ~VisualEffectManager();
  VisualEffectManager(const VisualEffectManager&) = delete;
  VisualEffectManager& operator=(const VisualEffectManager&) = delete;

  void Load(const std::vector<std::string>& names);
  // All at once; loads of one name that overlap make one pool. Fails with the first failure.
  Platform::Task<void> LoadAsync(std::vector<std::string> names);
  void Unload(const std::vector<std::string>& names);
  void UnloadAll();
  int ReferenceCount(std::string_view name) const;
  // Copies playing now.
  int PlayingCount() const { return static_cast<int>(plays_.size()); }

  VisualEffect* Play(std::string_view name, Platform::Transform& target);
  VisualEffect* Play(std::string_view name, glm::vec3 worldPosition, const glm::quat& worldRotation,
                     Platform::Transform* target = nullptr, const Platform::Camera* camera = nullptr);

 private:
  struct Playing {
    VisualEffect* effect = nullptr;
    std::shared_ptr<VisualEffectObjectPool> pool;
    bool follows = false;
    std::weak_ptr<Platform::Component> target;
    const Platform::Camera* camera = nullptr;
  };

  void Add(const std::string& key, const std::shared_ptr<VisualEffectTemplate>& effect,
           bool surplusBundleReference);
  Platform::Task<void> LoadOneAsync(std::string name);
  void Tick();
  // False once the copy went back to its pool.
  bool Step(Playing& play);

  std::shared_ptr<AssetBundleManager> assetBundleManager_;
  VisualEffectPoolSettings settings_;
  std::shared_ptr<Platform::SceneObject> parent_;
  std::map<std::string, std::unique_ptr<VisualEffectPool>, std::less<>> pools_;
  std::vector<Playing> plays_;
  Platform::CompositeDisposable subscriptions_;
};

}  // namespace Velmora::Grillhaus

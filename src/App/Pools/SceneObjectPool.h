#pragma once
// One pool of reusable scene objects per template, every object made under one parent object
// that lives across scene changes. A pooled object is switched on when taken and switched off
// when given back.
#include <climits>
#include <map>
#include <memory>
#include <vector>

#include "App/Pools/ComponentFromTemplateFactory.h"
#include "Platform/DI/Lifecycle.h"

namespace Velmora::Platform {
class SceneObject;
class SceneWorld;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

// How a pool grows once its objects are all out.
enum class PoolExpandMethod { OneAtATime, Double, Disabled };

class SceneObjectPool : public Platform::IInitializable, public Platform::IDisposable {
 public:
  using InstantiatedCallback = ComponentFromTemplateFactory<Platform::Transform>::InstantiatedCallback;
  static constexpr const char* ParentName = "SceneObjectPool";

  explicit SceneObjectPool(Platform::SceneWorld& world, InstantiatedCallback onInstantiated = {});
  ~SceneObjectPool() override;
  SceneObjectPool(const SceneObjectPool&) = delete;
  SceneObjectPool& operator=(const SceneObjectPool&) = delete;

  // Makes the parent object.
  void Initialize() override;
  // Takes an object from the template's pool, making a pool that starts empty and grows one at a
  // time without limit when the template has none.
  Platform::Transform& Spawn(const Platform::SceneObject& original);
  // Nothing when the template has a pool already (its settings stay).
  void Create(const Platform::SceneObject& original, int initialSize, int maxSize = INT_MAX,
              PoolExpandMethod expandMethod = PoolExpandMethod::OneAtATime);
  // Gives the object back; destroys it when the template has no pool. An object that is not out
  // of that pool throws InvalidOperationException.
  void Despawn(const Platform::SceneObject& original, Platform::Transform& transform);
  // Destroys the objects waiting in the template's pool and forgets the pool; objects that are out
  // are left alone.
  void Dispose(const Platform::SceneObject& original);
  // Every pool as above, then the parent with everything still under it.
  void Dispose() override;

  Platform::SceneObject* Parent() const { return parent_.get(); }
  // Objects of the template waiting in its pool and out of it; both 0 without a pool.
  int NumInactive(const Platform::SceneObject& original) const;
  int NumActive(const Platform::SceneObject& original) const;

 private:
  struct Pool {
    std::unique_ptr<ComponentFromTemplateFactory<Platform::Transform>> factory;
    int maxSize = INT_MAX;
    PoolExpandMethod expandMethod = PoolExpandMethod::OneAtATime;
    std::vector<std::shared_ptr<Platform::Transform>> inactive;
    std::vector<std::shared_ptr<Platform::Transform>> active;
  };

  static int Total(const Pool& pool);
  void Grow(Pool& pool, int count);
  void Empty(Pool& pool);

  Platform::SceneWorld& world_;
  InstantiatedCallback onInstantiated_;
  std::shared_ptr<Platform::SceneObject> parent_;
  std::map<const Platform::SceneObject*, Pool> pools_;
};

}  // namespace Velmora::Grillhaus

#pragma once
// The reusable copies of one effect, made from its template object under one parent: a copy is
// switched on when spawned and off when given back. Once the pool is destroyed, the waiting
// copies are gone and a copy given back later is destroyed instead of kept.
// VisualEffectPool counts the pool's users; the last release destroys it.
#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "App/Pools/Referable.h"
#include "App/Pools/SceneObjectPool.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Grillhaus {

class VisualEffect;

struct VisualEffectPoolSettings {
  int initialSize = 0;
  int maxSize = INT_MAX;
  PoolExpandMethod expandMethod = PoolExpandMethod::OneAtATime;
};

class VisualEffectObjectPool {
 public:
  // The template stays with the pool, switched off, until the pool is destroyed.
  VisualEffectObjectPool(std::shared_ptr<Platform::SceneObject> original, Platform::SceneObject& parent,
                         VisualEffectPoolSettings settings);
  virtual ~VisualEffectObjectPool();
  VisualEffectObjectPool(const VisualEffectObjectPool&) = delete;
  VisualEffectObjectPool& operator=(const VisualEffectObjectPool&) = delete;

  // Throws InvalidOperationException when the pool is empty and may not grow, or was destroyed.
  VisualEffect& Spawn();
  void Despawn(VisualEffect& effect);
  virtual void Destroy();
  bool Destroyed() const { return destroyed_; }
  int NumActive() const { return static_cast<int>(out_.size()); }
  int NumInactive() const { return static_cast<int>(inactive_.size()); }

 private:
  void Grow(int count);

  std::shared_ptr<Platform::SceneObject> original_;
  Platform::SceneObject& parent_;
  VisualEffectPoolSettings settings_;
  std::vector<std::shared_ptr<Platform::SceneObject>> inactive_;
  std::set<VisualEffect*> out_;
  bool destroyed_ = false;
};

class VisualEffectPool : public ReferableOf<std::shared_ptr<VisualEffectObjectPool>> {
 public:
  using ReferableOf::ReferableOf;
  void Dispose() override;
};

}  // namespace Velmora::Grillhaus

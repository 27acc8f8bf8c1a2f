/*
 * Lends out copies of template objects and takes them back, with one pool per template address.
 * Initialize has to run first, since each pool's factory is given the parent made there. Spawn
 * makes a missing pool through Create, adds objects through Grow when none are waiting, and moves
 * one from the inactive list to the active one; Despawn moves it back. Both forms of Dispose clear
 * pools through Empty, and while a template has no pool, Despawn destroys the object instead of
 * keeping it.
 */
#include "App/Pools/SceneObjectPool.h"

#include <algorithm>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {

using Platform::InvalidOperationException;
using Platform::SceneObject;
using Platform::Transform;

SceneObjectPool::SceneObjectPool(Platform::SceneWorld& world, InstantiatedCallback onInstantiated)
    : world_(world), onInstantiated_(std::move(onInstantiated)) {}

SceneObjectPool::~SceneObjectPool() = default;

void SceneObjectPool::Initialize() {
  // A second call keeps the parent that the factories of existing pools were given.
  if (parent_) return;
  parent_ = world_.PersistentScene().CreateObject(ParentName);
}

Transform& SceneObjectPool::Spawn(const SceneObject& original) {
  // Does nothing when the template has a pool, so the limit and growth set by an earlier Create
  // hold. Either way the lookup below finds an entry.
  Create(original, 0, INT_MAX, PoolExpandMethod::OneAtATime);
  Pool& pool = pools_.at(&original);
  if (pool.inactive.empty()) {
    const int total = Total(pool);
    if (pool.expandMethod == PoolExpandMethod::Disabled || total >= pool.maxSize) {
      throw InvalidOperationException("The pool of " + original.Name() + " is empty and may not grow past " +
                                      std::to_string(total));
    }
    // Doubling adds as many objects as exist, at least one for an empty pool, cut to the room
    // left: with 4 objects and a limit of 6, wanted is 4 and 2 are made.
    const int wanted = pool.expandMethod == PoolExpandMethod::Double ? std::max(1, total) : 1;
    Grow(pool, std::min(wanted, pool.maxSize - total));
  }
  // Taken from the end, so the object given back last goes out first.
  auto item = std::move(pool.inactive.back());
  pool.inactive.pop_back();
  item->GameObject().SetActive(true);
  pool.active.push_back(item);
  return *item;
}

void SceneObjectPool::Create(const SceneObject& original, int initialSize, int maxSize,
                             PoolExpandMethod expandMethod) {
  if (pools_.count(&original) > 0) return;
  if (!parent_) throw InvalidOperationException("The scene object pool is used before its initialise step");
  // A negative limit is refused too, since even an initial size of 0 exceeds it. A limit of 0
  // passes, but Spawn then throws.
  if (initialSize < 0 || initialSize > maxSize) {
    throw Platform::ArgumentOutOfRangeException("Initial size " + std::to_string(initialSize) +
                                                " of the pool of " + original.Name() + " is outside 0 to " +
                                                std::to_string(maxSize));
  }
  // Filled as a local and stored last, so a factory that throws leaves no half-made pool in the
  // map.
  Pool pool;
  pool.factory =
      std::make_unique<ComponentFromTemplateFactory<Transform>>(world_, original, *parent_, onInstantiated_);
  pool.maxSize = maxSize;
  pool.expandMethod = expandMethod;
  Grow(pool, initialSize);
  pools_.emplace(&original, std::move(pool));
}

void SceneObjectPool::Despawn(const SceneObject& original, Transform& transform) {
  const auto found = pools_.find(&original);
  if (found == pools_.end()) {
    world_.Destroy(transform.GameObject());
    return;
  }
  Pool& pool = found->second;
  // Matched by address among the objects that are out, so giving the same object back twice throws
  // the second time.
  const auto item = std::find_if(pool.active.begin(), pool.active.end(),
                                 [&transform](const auto& held) { return held.get() == &transform; });
  if (item == pool.active.end()) {
    throw InvalidOperationException("Despawn of " + transform.GameObject().Name() +
                                    ", which is not out of the pool of " + original.Name());
  }
  SceneObject& object = transform.GameObject();
  object.SetActive(false);
  // The object may have been moved under another parent while it was out.
  if (object.Parent() != parent_.get()) object.SetParent(parent_.get(), false);
  // Moved before the erase, which invalidates the iterator; the erase then removes only the
  // emptied slot.
  pool.inactive.push_back(std::move(*item));
  pool.active.erase(item);
}

void SceneObjectPool::Dispose(const SceneObject& original) {
  const auto found = pools_.find(&original);
  if (found == pools_.end()) return;
  Empty(found->second);
  pools_.erase(found);
}

void SceneObjectPool::Dispose() {
  // Pools go before the parent, because their factories were built with it.
  for (auto& entry : pools_) Empty(entry.second);
  pools_.clear();
  if (parent_) {
    if (!parent_->IsDestroyed()) world_.Destroy(*parent_);
    // Lets a later Initialize make a new parent.
    parent_.reset();
  }
}

int SceneObjectPool::NumInactive(const SceneObject& original) const {
  const auto found = pools_.find(&original);
  return found == pools_.end() ? 0 : static_cast<int>(found->second.inactive.size());
}

int SceneObjectPool::NumActive(const SceneObject& original) const {
  const auto found = pools_.find(&original);
  return found == pools_.end() ? 0 : static_cast<int>(found->second.active.size());
}

// Objects that are out count as well, so the limit covers both lists.
int SceneObjectPool::Total(const Pool& pool) {
  return static_cast<int>(pool.inactive.size() + pool.active.size());
}

void SceneObjectPool::Grow(Pool& pool, int count) {
  for (int i = 0; i < count; ++i) {
    auto item = pool.factory->Create();
    item->GameObject().SetActive(false);
    pool.inactive.push_back(std::move(item));
  }
}

void SceneObjectPool::Empty(Pool& pool) {
  for (auto& item : pool.inactive) {
    // An object may have been destroyed elsewhere while it waited in the pool.
    if (!item->GameObject().IsDestroyed()) world_.Destroy(item->GameObject());
  }
  pool.inactive.clear();
  pool.active.clear();
}

}  // namespace Velmora::Grillhaus

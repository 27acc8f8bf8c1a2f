#pragma once
// A pool of one component's objects, made from a template through the scene object pool: a
// spawned object is switched on, a returned one switched off. The audio manager takes its
// music and effect sources and its transmitters from three of these.
#include <memory>
#include <set>

#include "App/Audio/AudioTransmitter.h"
#include "App/Pools/SceneObjectPool.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {

template <class T>
class ComponentPool {
 public:
  // The template must carry a T; `initialSize` objects are made at once.
  ComponentPool(std::shared_ptr<SceneObjectPool> objects, std::shared_ptr<Platform::SceneObject> original,
                int initialSize)
      : objects_(std::move(objects)), original_(std::move(original)) {
    objects_->Create(*original_, initialSize);
  }

  T& Spawn() {
    Platform::Transform& transform = objects_->Spawn(*original_);
    T* item = transform.GameObject().template GetComponent<T>();
    if (item == nullptr)
      throw Platform::InvalidOperationException("The template " + original_->Name() + " lost its component");
    out_.insert(item);
    return *item;
  }
  // False, and nothing happens, for an item that is not out of this pool.
  bool Despawn(T& item) {
    if (out_.erase(&item) == 0) return false;
    objects_->Despawn(*original_, item.GetTransform());
    return true;
  }
  bool IsOut(const T& item) const { return out_.count(const_cast<T*>(&item)) > 0; }
  int NumActive() const { return static_cast<int>(out_.size()); }
  int NumInactive() const { return objects_->NumInactive(*original_); }

 private:
  std::shared_ptr<SceneObjectPool> objects_;
  std::shared_ptr<Platform::SceneObject> original_;
  std::set<T*> out_;
};

using AudioSourcePool = ComponentPool<Platform::AudioSource>;
using AudioTransmitterPool = ComponentPool<AudioTransmitter>;

}  // namespace Velmora::Grillhaus

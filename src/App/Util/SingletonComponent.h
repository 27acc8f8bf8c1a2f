#pragma once
// One live component of type T per process: the first to register stays, later ones destroy
// themselves when they wake. Main thread only.
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus {

template <class T>
class SingletonComponent {
 public:
  // The registered component, or none (also once it has been destroyed).
  static T* Instance() { return instance_ != nullptr && !instance_->IsDestroyed() ? instance_ : nullptr; }

  // Registers `mono` unless a live one is registered already, in which case `mono` is destroyed.
  static void InitSingleton(T& mono) {
    if (Instance() != nullptr && Instance() != &mono) {
      mono.World().Destroy(static_cast<Velmora::Platform::Component&>(mono));
      return;
    }
    instance_ = &mono;
  }

  // Forgets `mono` when it is the registered one (its OnDestroy calls this).
  static void Forget(const T& mono) {
    if (instance_ == &mono) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace Velmora::Grillhaus

#pragma once
// A reference from one component to another that does not keep it alive: it reads as none once
// the other is destroyed, and a copy made by Instantiate points it at the copy of its target.
#include <memory>

#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform::Gui {

template <class T>
class ComponentRef {
 public:
  T* Get() const {
    auto target = target_.lock();
    return target && !target->IsDestroyed() ? static_cast<T*>(target.get()) : nullptr;
  }
  // The target as a plain component, for code that does not see T's definition.
  Component* GetComponent() const {
    auto target = target_.lock();
    return target && !target->IsDestroyed() ? target.get() : nullptr;
  }
  void Set(T* target) {
    target_ =
        target != nullptr ? std::weak_ptr<Component>(target->shared_from_this()) : std::weak_ptr<Component>();
  }
  // After Instantiate: a target inside the copied tree becomes its copy. Works on the plain
  // component, so a reference whose T is only declared where its owner is copied remaps too.
  void Remap(const CloneMap& map) {
    if (Component* target = GetComponent()) target_ = map.Map(target)->weak_from_this();
  }

 private:
  std::weak_ptr<Component> target_;
};

}  // namespace Velmora::Platform::Gui

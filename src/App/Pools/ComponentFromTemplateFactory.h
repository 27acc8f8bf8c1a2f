#pragma once
// Makes a new object as a copy of a template under a given parent and hands out its component
// of type T. The new object is kept alive by the handed-out pointer as well as by its parent.
#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/Factory.h"
#include "Platform/DI/TypeName.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus {

template <class T>
class ComponentFromTemplateFactory : public Platform::Factory<T> {
 public:
  // Runs on every new copy before it is handed out: where its components get their services.
  using InstantiatedCallback = std::function<void(Platform::SceneObject&)>;

  ComponentFromTemplateFactory(Platform::SceneWorld& world, const Platform::SceneObject& original,
                               Platform::SceneObject& parent, InstantiatedCallback onInstantiated = {})
      : world_(world), template_(original), parent_(parent), onInstantiated_(std::move(onInstantiated)) {}

  std::shared_ptr<T> Create() override {
    auto object = world_.Instantiate(template_, &parent_);
    if (onInstantiated_) onInstantiated_(*object);
    T* component = object->template GetComponent<T>();
    if (component == nullptr) {
      world_.DestroyImmediate(*object);
      throw Platform::InvalidOperationException("The template " + template_.Name() + " has no " +
                                                Platform::TypeName<T>());
    }
    return std::shared_ptr<T>(object, component);
  }

 private:
  Platform::SceneWorld& world_;
  const Platform::SceneObject& template_;
  Platform::SceneObject& parent_;
  InstantiatedCallback onInstantiated_;
};

}  // namespace Velmora::Grillhaus

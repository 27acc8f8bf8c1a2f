#pragma once
// Delivering an event to scene objects: to every active and enabled receiver on one object
// (Execute), or to the nearest object at or above it that has one (ExecuteHierarchy).
#include <memory>

#include "Platform/Input/EventHandlers.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::ExecuteEvents {

template <class Handler>
bool CanHandle(const SceneObject& object) {
  for (const auto& c : object.Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) return true;
  return false;
}

// Runs the receiver on every active and enabled component of the object that has it, in
// component order; returns whether any did. A receiver added during delivery waits for the next event.
template <class Handler>
bool Execute(SceneObject& object, PointerEventData& eventData, void (Handler::*method)(PointerEventData&)) {
  if (!object.ActiveInHierarchy()) return false;
  std::shared_ptr<SceneObject> keep = object.SharedFromThis();
  bool handled = false;
  const size_t count = object.Components().size();
  for (size_t i = 0; i < count && i < object.Components().size(); ++i) {
    std::shared_ptr<Component> c = object.Components()[i];
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(c.get())) {
      (handler->*method)(eventData);
      handled = true;
    }
  }
  return handled;
}

// The object at or above `object` that has an active and enabled Handler; none otherwise.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* object) {
  for (SceneObject* o = object; o != nullptr; o = o->Parent())
    if (o->ActiveInHierarchy() && CanHandle<Handler>(*o)) return o;
  return nullptr;
}

// Delivers to the nearest handler at or above the object; returns the object that took it.
template <class Handler>
SceneObject* ExecuteHierarchy(SceneObject* object, PointerEventData& eventData,
                              void (Handler::*method)(PointerEventData&)) {
  SceneObject* target = GetEventHandler<Handler>(object);
  if (target != nullptr) Execute<Handler>(*target, eventData, method);
  return target;
}

}  // namespace Velmora::Platform::ExecuteEvents

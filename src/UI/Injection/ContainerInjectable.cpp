/*
 * Fills scene components from the container by walking a hierarchy and asking each component
 * whether it takes injection.
 */
#include "UI/Injection/ContainerInjectable.h"

#include <vector>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::UI {

void InjectHierarchy(Platform::DiContainer& container, Platform::SceneObject& root) {
  std::vector<Platform::Component*> components;
  // The list is complete before the first InjectFrom runs, so components added by one do not
  // disturb the loop.
  root.GetComponentsInChildren(components, true);
  for (Platform::Component* component : components)
    if (auto* injectable = dynamic_cast<IContainerInjectable*>(component)) injectable->InjectFrom(container);
}

std::shared_ptr<Platform::SceneObject> InstantiateInjected(Platform::DiContainer* container,
                                                           const Platform::SceneObject& original,
                                                           Platform::SceneObject* parent) {
  auto copy = original.World().Instantiate(original, parent, false);
  // Without a container the copy is returned uninjected.
  if (container != nullptr) InjectHierarchy(*container, *copy);
  return copy;
}

}  // namespace Velmora::UI

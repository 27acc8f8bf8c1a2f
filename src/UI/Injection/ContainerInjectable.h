#pragma once
// The container does not inject scene components itself. A component that needs services takes
// them here; objects copied from a template through InstantiateInjected get every such component
// of the copy filled before anyone binds them to data.
#include <memory>

namespace Velmora::Platform {
class DiContainer;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::UI {

class IContainerInjectable {
 public:
  virtual ~IContainerInjectable() = default;
  virtual void InjectFrom(Platform::DiContainer& container) = 0;
};

// Every injectable component of `root` and below, inactive ones included, in hierarchy order.
void InjectHierarchy(Platform::DiContainer& container, Platform::SceneObject& root);

// A copy of `original` under `parent` (local pose kept); with a container, every injectable
// component of the copy, inactive ones included, is injected in hierarchy order.
std::shared_ptr<Platform::SceneObject> InstantiateInjected(Platform::DiContainer* container,
                                                           const Platform::SceneObject& original,
                                                           Platform::SceneObject* parent);

}  // namespace Velmora::UI

/*
 * Forwards a component's scene queries to its owner and turns a change of the enabled flag into
 * the world's Enable or Disable.
 */
#include "Platform/Scene/Component.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

Component::Component(const Component& other)
    : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

SceneWorld& Component::World() const { return owner_->World(); }

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Until the component is awake on an active object only the flag changes; SceneWorld::Activate
  // reads it later.
  if (owner_ == nullptr || destroyed_ || !awoken_ || !owner_->ActiveInHierarchy()) return;
  if (enabled)
    World().Enable(*this);
  else
    World().Disable(*this);
}

}  // namespace Velmora::Platform

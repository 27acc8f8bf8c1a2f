#pragma once
// A box in its object's space (centre and size, scaled and turned with the object) that ray
// casts hit while it is active and enabled; its object's layer decides which casts see it. A
// trigger box is seen only by casts that ask for triggers.
#include <glm/vec3.hpp>

#include "Platform/Maths/Bounds.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

class BoxCollider : public Component {
 public:
  BoxCollider() = default;

  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center) { center_ = center; }
  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size) { size_ = size; }
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  // The world-space box that holds the collider.
  Bounds GetBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene;

  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
  bool isTrigger_ = false;
  NotCopied<int, -1> slot_;  // in the physics scene
};

}  // namespace Velmora::Platform

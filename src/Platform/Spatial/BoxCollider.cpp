/*
 * Registers a box with the physics scene while it is enabled and computes its world-space bounds.
 */
#include "Platform/Spatial/BoxCollider.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/Physics.h"

namespace Velmora::Platform {

Bounds BoxCollider::GetBounds() const {
  const Transform& t = GetTransform();
  const glm::vec3 half = size_ * 0.5f;
  Bounds bounds(t.TransformPoint(center_), glm::vec3(0.0f));
  // The bits of corner choose the signs: 5 is binary 101, so +x, -y, +z. Once the box is turned,
  // any corner may be outermost.
  for (int corner = 0; corner < 8; ++corner)
    bounds.Encapsulate(
        t.TransformPoint(center_ + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                             corner & 4 ? half.z : -half.z)));
  return bounds;
}

void BoxCollider::OnEnable() { World().Service<PhysicsScene>().Add(*this); }

void BoxCollider::OnDisable() { World().Service<PhysicsScene>().Remove(*this); }

}  // namespace Velmora::Platform

#pragma once
// Ray casts against the box colliders of a world. RaycastAll returns the hits in the order the
// colliders were enabled, not by distance.
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "Platform/Maths/Ray.h"

namespace Velmora::Platform {

class BoxCollider;
class SceneWorld;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  BoxCollider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

inline constexpr int AllLayers = -1;

// The colliders of one world (a world service: world.Service<PhysicsScene>()).
class PhysicsScene {
 public:
  // Replaces `hits` with every collider the ray meets within maxDistance on the layers of the
  // mask; triggers count unless asked to be ignored (UseGlobal collides). Returns the count.
  int RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                 std::vector<RaycastHit>& hits);
  // The nearest hit.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
               int layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  int ColliderCount() const { return static_cast<int>(colliders_.size()) - holes_; }

 private:
  friend class BoxCollider;
  void Add(BoxCollider& collider);
  void Remove(BoxCollider& collider);
  void Compact();

  std::vector<BoxCollider*> colliders_;
  int holes_ = 0;
};

namespace Physics {
int RaycastAll(SceneWorld& world, const Ray& ray, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
bool Raycast(SceneWorld& world, const Ray& ray, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = AllLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
}  // namespace Physics

}  // namespace Velmora::Platform

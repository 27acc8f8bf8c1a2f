/*
 * Keeps a list of a world's box colliders and tests rays against them in each collider's local
 * space. A collider stores its own index in the list, so removal only blanks that entry; Compact
 * closes the gaps before the next add or cast while keeping the order. Raycast picks the nearest
 * result of RaycastAll, and the free functions forward to the world's PhysicsScene.
 */
#include "Platform/Spatial/Physics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/BoxCollider.h"

namespace Velmora::Platform {

void PhysicsScene::Add(BoxCollider& collider) {
  // A slot of 0 or more means the collider is already listed, so adding twice has no effect.
  if (collider.slot_ >= 0) return;
  Compact();
  collider.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&collider);
}

void PhysicsScene::Remove(BoxCollider& collider) {
  if (collider.slot_ < 0) return;
  // Blanking instead of erasing keeps the other colliders' slots valid.
  colliders_[static_cast<size_t>(collider.slot_)] = nullptr;
  collider.slot_ = -1;
  ++holes_;
}

void PhysicsScene::Compact() {
  if (holes_ == 0) return;
  size_t out = 0;
  // Moves survivors forward in place and rewrites their slots. Since out never passes the read
  // position, no unread entry is overwritten.
  for (BoxCollider* c : colliders_) {
    if (c == nullptr) continue;
    c->slot_ = static_cast<int>(out);
    colliders_[out++] = c;
  }
  colliders_.resize(out);
  holes_ = 0;
}

int PhysicsScene::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  hits.clear();
  Compact();
  const bool withTriggers = triggers != QueryTriggerInteraction::Ignore;
  for (BoxCollider* c : colliders_) {
    if (c->isTrigger_ && !withTriggers) continue;
    // The mask has one bit per layer: layer 3 needs bit value 8.
    if ((layerMask & (1 << c->GameObject().Layer())) == 0) continue;
    const Transform& t = c->GetTransform();
    // In the collider's own space the box is axis-aligned: a slab test, then back to world space.
    const glm::mat4& toLocal = t.WorldToLocalMatrix();
    const glm::vec3 localOrigin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // A w of 0 keeps translation out of the direction. It is not normalised again, so under scale
    // the slab values are not world distances.
    const glm::vec3 localDirection = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = c->center_ - c->size_ * 0.5f, hi = c->center_ + c->size_ * 0.5f;
    // Starting near at 0 rejects boxes wholly behind the origin, whose far ends up negative.
    float near = 0.0f, far = std::numeric_limits<float>::infinity();
    // Stays -1 when no slab raises near above 0, as when the ray starts inside the box; the hit is
    // then at the origin.
    int axisHit = -1;
    float sign = 0.0f;
    bool miss = false;
    for (int axis = 0; axis < 3 && !miss; ++axis) {
      const float o = localOrigin[axis], d = localDirection[axis];
      // Parallel to this pair of faces: the ray can only hit if it already lies between them, and
      // dividing by d must be avoided.
      if (std::abs(d) < 1e-12f) {
        miss = o < lo[axis] || o > hi[axis];
        continue;
      }
      // From -5 with direction 1, faces at -1 and 1 give t1 = 4 and t2 = 6: entry through the low
      // face, normal -1. A negative direction swaps them, and the normal becomes +1.
      float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
      float entering = -1.0f;
      if (t1 > t2) {
        std::swap(t1, t2);
        entering = 1.0f;
      }
      if (t1 > near) {
        near = t1;
        axisHit = axis;
        sign = entering;
      }
      // The ray is inside the box only where all slabs overlap: the latest entry must not come
      // after the earliest exit.
      far = std::min(far, t2);
      miss = near > far;
    }
    if (miss) continue;
    const glm::vec3 localPoint = localOrigin + localDirection * near;
    const glm::vec3 point = t.TransformPoint(localPoint);
    // Measured in world space so that the collider's scale does not distort the limit or the
    // ordering of hits.
    const float distance = glm::length(point - ray.origin);
    if (distance > maxDistance) continue;
    glm::vec3 normal = -ray.direction;  // from inside the box
    if (axisHit >= 0) {
      glm::vec3 localNormal(0.0f);
      localNormal[axisHit] = sign;
      normal = glm::normalize(t.TransformDirection(localNormal));
    }
    hits.push_back({c, point, normal, distance});
  }
  return static_cast<int>(hits.size());
}

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  // On a miss, hit keeps its former contents. Among equal distances the collider listed first
  // wins.
  if (RaycastAll(ray, maxDistance, layerMask, triggers, hits) == 0) return false;
  hit = *std::min_element(hits.begin(), hits.end(),
                          [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return true;
}

int Physics::RaycastAll(SceneWorld& world, const Ray& ray, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  return world.Service<PhysicsScene>().RaycastAll(ray, maxDistance, layerMask, triggers, hits);
}

bool Physics::Raycast(SceneWorld& world, const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return world.Service<PhysicsScene>().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

}  // namespace Velmora::Platform

/*
 * Answers pointer queries by casting a ray from the camera on the same object and appending the
 * colliders it meets to the caller's list, nearest first. Registration with the event system
 * follows enabling and disabling.
 */
#include "Platform/Spatial/PhysicsRaycaster.h"

#include <algorithm>

#include "Platform/Input/EventSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Util/InsertionSort.h"

namespace Velmora::Platform {

void PhysicsRaycaster::OnEnable() { World().Service<EventSystem>().AddRaycaster(*this); }

void PhysicsRaycaster::OnDisable() { World().Service<EventSystem>().RemoveRaycaster(*this); }

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) {
  const Camera* camera = GetComponent<Camera>();
  if (camera == nullptr || !camera->IsActiveAndEnabled()) return;
  const glm::vec4 pixels = camera->PixelRect();
  const glm::vec2 p = eventData.position;
  // A pointer outside the camera's area hits nothing; the edges count as inside.
  if (p.x < pixels.x || p.y < pixels.y || p.x > pixels.x + pixels.z || p.y > pixels.y + pixels.w) return;
  const Ray ray = camera->ScreenPointToRay(p);
  // A layer must be in both masks: 6 and 3 leave 2.
  const int mask = eventMask_ & camera->CullingMask();
  // The ray starts on the near plane, so planes at 0.3 and 1000 leave a range of 999.7.
  Physics::RaycastAll(World(), ray, camera->FarClipPlane() - camera->NearClipPlane(), mask,
                      QueryTriggerInteraction::UseGlobal, hits_);
  // RaycastAll does not order by distance, and the index given below must be the rank by distance.
  InsertionSort(hits_.begin(), hits_.end(),
                [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  int index = 0;
  for (const RaycastHit& hit : hits_) {
    RaycastResult result;
    result.gameObject = &hit.collider->GameObject();
    result.module = this;
    result.distance = hit.distance;
    result.index = index++;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    result.screenPosition = p;
    out.push_back(result);
  }
}

}  // namespace Velmora::Platform

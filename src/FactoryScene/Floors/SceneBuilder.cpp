/*
 * Clones floors up to the maximum during Setup and later only activates them, so Expand creates
 * nothing. Setup must run first, because Expand relies on the clones and the count it leaves. Slot
 * 0 is the ground floor, and the clone at index i stands in slot i + 1.
 */
#include "FactoryScene/Floors/SceneBuilder.h"

#include <algorithm>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {

glm::vec3 SceneBuilder::Slot(int32_t slot) const {
  // floorPosOffset is the position of slot 1, not a distance: heights of 1 and 4 make a step of 3,
  // putting slot 2 at 7.
  return zeroFloorPos + (floorPosOffset - zeroFloorPos) * static_cast<float>(slot);
}

void SceneBuilder::PlaceBarrier(int32_t slot) {
  if (barrier) barrier->GetTransform().SetLocalPosition(Slot(slot));
}

void SceneBuilder::Setup(int32_t maxFloor, int32_t currentCount) {
  currentCount_ = currentCount;
  if (zeroFloor) zeroFloor->GetTransform().SetLocalPosition(zeroFloorPos);
  int32_t lastShown = 0;
  for (int32_t i = 0; i < maxFloor; ++i) {
    if (!floorPrefab) break;
    auto floor = World().Instantiate(*floorPrefab, floorParent, false);
    floors.push_back(floor);
    floor->GetTransform().SetLocalPosition(Slot(i + 1));
    if (i < currentCount) {
      floor->SetActive(true);
      lastShown = i;
    }
  }
  // With three floors shown lastShown is 2, so the barrier takes slot 4, the same slot Expand(3)
  // gives it.
  PlaceBarrier(lastShown + 2);
}

void SceneBuilder::Expand(int32_t newCurrent) {
  const auto made = static_cast<int32_t>(floors.size());
  if (newCurrent > made)
    Velmora::Platform::Log::Warning("The floor stack has " + std::to_string(made) + " floors; " +
                                    std::to_string(newCurrent) + " were asked to show");
  // Starts from the previous count, so a smaller newCurrent activates nothing and leaves shown
  // floors as they are.
  for (int32_t i = std::max(currentCount_, 0); i < std::min(newCurrent, made); ++i)
    floors[static_cast<size_t>(i)]->SetActive(true);
  PlaceBarrier(newCurrent + 1);
  currentCount_ = newCurrent;
}

void SceneBuilder::TriggerTruckLeaveAnimation() {
  if (truckAnimator) truckAnimator->SetTrigger("leave");
}

void SceneBuilder::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(zeroFloor, barrier, floorPrefab, floorParent, truckAnimator, camDragStartPoint, camDragEndPoint);
}

}  // namespace Velmora::Grillhaus

#pragma once
// The floor stack of the factory scene: floor slots stacked above the ground floor, as many
// shown as the player has opened, the barrier model in the slot above the last open floor,
// the delivery truck and the two points that bound the camera's drag.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class Animator;
class SceneObject;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class SceneBuilder : public Velmora::Platform::Component {
 public:
  // Makes maxFloor floors from the template and shows the first currentCount. Runs once per
  // scene: it appends to the floors it made before.
  void Setup(int32_t maxFloor, int32_t currentCount);
  // Shows the floors up to newCurrent and moves the barrier above them; a smaller count hides
  // nothing.
  void Expand(int32_t newCurrent);
  void TriggerTruckLeaveAnimation();
  void TestSetupToMin() { Setup(30, 0); }
  void TestSetupToMax() { Setup(30, 30); }

  int32_t CurrentCount() const { return currentCount_; }
  const std::vector<std::shared_ptr<Velmora::Platform::SceneObject>>& Floors() const { return floors; }

  // Set when the scene is authored.
  glm::vec3 zeroFloorPos{0.0f};
  Velmora::Platform::SceneObject* zeroFloor = nullptr;
  // The first stacked floor's position; minus zeroFloorPos it is the step between floors.
  glm::vec3 floorPosOffset{0.0f};
  Velmora::Platform::SceneObject* barrier = nullptr;
  // Expected inactive, so the floors above the open ones stay hidden until shown.
  Velmora::Platform::SceneObject* floorPrefab = nullptr;
  Velmora::Platform::SceneObject* floorParent = nullptr;
  Velmora::Platform::Animator* truckAnimator = nullptr;
  Velmora::Platform::Transform* camDragStartPoint = nullptr;
  Velmora::Platform::Transform* camDragEndPoint = nullptr;

  std::vector<std::shared_ptr<Velmora::Platform::SceneObject>> floors;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  glm::vec3 Slot(int32_t slot) const;
  void PlaceBarrier(int32_t slot);

  int32_t currentCount_ = 0;
};

}  // namespace Velmora::Grillhaus

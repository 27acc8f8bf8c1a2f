#pragma once
// Feeds the event system with the box colliders under the pointer, seen through the camera on
// the same object, nearest first. It joins the world's event system while active and enabled.
#include "Platform/Input/IRaycaster.h"
#include "Platform/Scene/Component.h"
#include "Platform/Spatial/Physics.h"

namespace Velmora::Platform {

class PhysicsRaycaster : public Component, public IRaycaster {
 public:
  int EventMask() const { return eventMask_; }
  void SetEventMask(int layerMask) { eventMask_ = layerMask; }

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
  bool IsActive() const override { return IsActiveAndEnabled(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int eventMask_ = AllLayers;
  NotCopied<std::vector<RaycastHit>> hits_;
};

}  // namespace Velmora::Platform

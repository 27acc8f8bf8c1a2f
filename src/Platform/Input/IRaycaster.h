#pragma once
// A source of pointer hits for the event system: the UI's graphic raycaster, the scene's
// collider raycaster. Hits of different raycasters are ordered by the raycasters' priorities
// first (higher in front), then by sorting layer, sorting order, depth, distance and index.
#include <vector>

#include "Platform/Input/PointerEventData.h"

namespace Velmora::Platform {

class IRaycaster {
 public:
  virtual ~IRaycaster() = default;
  // Appends the hits under eventData.position; only active objects.
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
  virtual int SortOrderPriority() const { return 0; }
  virtual int RenderOrderPriority() const { return 0; }
  virtual bool IsActive() const { return true; }
};

}  // namespace Velmora::Platform

/*
 * Turns pointer events into drag and pinch callbacks and forwards presses, releases and clicks to
 * the object behind its own. A press raycasts the scene and remembers the hit that follows this
 * object; release and click reuse that target while dragged_ is unset. A drag with one pointer
 * reports its movement and drops the target, while two touches report the change in their
 * distance. Scrolling feeds the same pinch callback.
 */
#include "FactoryScene/Pointer/DragAndPinchHandler.h"

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "Platform/Input/EventSystem.h"
#include "Platform/Input/ExecuteEvents.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Util/LogUtil.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::InputSystem;
using Velmora::Platform::PointerButton;
using Velmora::Platform::PointerEventData;
namespace ExecuteEvents = Velmora::Platform::ExecuteEvents;

// The target is held weakly and checked at each use, since it may be destroyed between the press
// and the click.
Velmora::Platform::SceneObject* DragAndPinchHandler::NextTarget() const {
  auto target = nextTarget_.lock();
  return target && !target->IsDestroyed() ? target.get() : nullptr;
}

float DragAndPinchHandler::TouchDistance() const {
  const auto& input = World().Service<InputSystem>();
  return glm::distance(input.GetTouch(0).position, input.GetTouch(1).position);
}

int DragAndPinchHandler::PointerCount() const {
  const auto& input = World().Service<InputSystem>();
  if (input.TouchCount() > 0) return input.TouchCount();
  return (input.GetMouseButton(PointerButton::Left) ? 1 : 0) +
         (input.GetMouseButton(PointerButton::Right) ? 1 : 0);
}

void DragAndPinchHandler::OnPointerDown(PointerEventData& eventData) {
  // A second finger starts a pinch: the spread is measured afresh and the press is not forwarded.
  if (World().Service<InputSystem>().TouchCount() >= 2) {
    startDistance_ = TouchDistance();
    scaleFactor_ = 0.0f;
    return;
  }
  nextTarget_.reset();
  std::vector<Velmora::Platform::RaycastResult> hits;
  World().Service<Velmora::Platform::EventSystem>().RaycastAll(eventData, hits);
  // The loop stops one short of the end, so there is no target when this object is the last hit or
  // is not hit.
  for (size_t i = 0; i + 1 < hits.size(); ++i) {
    if (hits[i].gameObject != &GameObject()) continue;
    if (hits[i + 1].gameObject != nullptr) nextTarget_ = hits[i + 1].gameObject->SharedFromThis();
    break;
  }
  if (auto* target = NextTarget())
    ExecuteEvents::Execute<Velmora::Platform::IPointerDownHandler>(
        *target, eventData, &Velmora::Platform::IPointerDownHandler::OnPointerDown);
}

void DragAndPinchHandler::OnDrag(PointerEventData& eventData) {
  const int count = PointerCount();
  if (count == 1) {
    dragged_ = true;
    if (OnDragAction) OnDragAction(eventData.delta);
    // Dropping the target keeps a later click from reaching it even if the release has cleared
    // dragged_ by then.
    nextTarget_.reset();
    return;
  }
  if (count < 2) return;
  dragged_ = true;
  // Two mouse buttons are two pointers but give no spread to measure.
  if (World().Service<InputSystem>().TouchCount() < 2) return;
  const float distance = TouchDistance();
  // With no spread recorded, this drag only sets the base for the next one, which also keeps zero
  // out of the division.
  if (startDistance_ <= 0.0f) {
    startDistance_ = distance;
    return;
  }
  // Each step compares with the previous drag, not with the pinch's start: 100 to 120 gives -0.2,
  // then 120 to 90 gives 0.25.
  const float factor = -(distance - startDistance_) / startDistance_;
  startDistance_ = distance;
  scaleFactor_ = factor;
  if (OnPinchAction) OnPinchAction(factor);
}

void DragAndPinchHandler::OnPointerUp(PointerEventData& eventData) {
  if (!dragged_)
    if (auto* target = NextTarget())
      ExecuteEvents::Execute<Velmora::Platform::IPointerUpHandler>(
          *target, eventData, &Velmora::Platform::IPointerUpHandler::OnPointerUp);
  // The pointer being lifted still counts while its handlers run: the last one is up when at
  // most one is left.
  const auto& input = World().Service<InputSystem>();
  const bool lastTouch = input.TouchCount() == 1;
  const bool noMouse = input.TouchCount() == 0 && PointerCount() <= 1;
  if (lastTouch || noMouse) dragged_ = false;
}

void DragAndPinchHandler::OnPointerClick(PointerEventData& eventData) {
  if (dragged_) return;
  if (auto* target = NextTarget())
    ExecuteEvents::Execute<Velmora::Platform::IPointerClickHandler>(
        *target, eventData, &Velmora::Platform::IPointerClickHandler::OnPointerClick);
}

void DragAndPinchHandler::OnScroll(PointerEventData& eventData) {
  // A scroll of y = 1 gives 0.1, the sign a pinch has when the fingers close.
  scaleFactor_ = eventData.scrollDelta.y * ScrollPinchScale;
  if (OnPinchAction) OnPinchAction(scaleFactor_);
  Velmora::Platform::LogUtil::Log("scroll " + std::to_string(eventData.scrollDelta.x) + ", " +
                                  std::to_string(eventData.scrollDelta.y));
}

}  // namespace Velmora::Grillhaus

#pragma once
// Routes pointer input to scene objects. Each pointer event is cast against the registered
// raycasters; the front-most hit is the target and the event goes to the nearest receiver at or
// above it. Down goes to IPointerDownHandler (else the click receiver takes the press); up to the
// pressed object; a click when the pointer comes up over the object it pressed without a drag;
// drags begin past DragThreshold pixels; drop goes to the receiver under the pointer at the end
// of a drag; scroll to the receiver under the pointer. Enter and exit follow the pointer.
// While disabled it ignores input (the other input mode, the gestures, has it).
#include <map>
#include <memory>
#include <vector>

#include "Platform/Input/ExecuteEvents.h"
#include "Platform/Input/IRaycaster.h"
#include "Platform/Input/PointerEventData.h"

namespace Velmora::Platform {

class EventSystem {
 public:
  static constexpr int MousePointerId = -1;

  EventSystem() = default;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  void AddRaycaster(IRaycaster& raycaster);
  void RemoveRaycaster(IRaycaster& raycaster);
  // Every hit under eventData.position, front-most first; hits on inactive objects are dropped.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

  // --- Input entry points (the window layer, gesture pass-through or a test) ---
  void PointerDown(int pointerId, glm::vec2 position, PointerButton button = PointerButton::Left);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position, PointerButton button = PointerButton::Left);
  void Scroll(glm::vec2 position, glm::vec2 delta);
  // Ends every pointer as if released where it is (focus lost, mode switched).
  void CancelAll();

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
  // Clicks within this many seconds of the last one count up clickCount.
  void SetCurrentTime(double seconds) { now_ = seconds; }

  // Whether a raycaster hit something under the pointer at its last event.
  bool IsPointerOverGameObject(int pointerId = MousePointerId) const;
  // The pointer's state; none when it never went down or moved.
  const PointerEventData* Pointer(int pointerId) const;

 private:
  struct PointerState {
    PointerEventData data;
    std::weak_ptr<SceneObject> enter, press, rawPress, drag;
    bool down = false;
  };
  PointerState& StateOf(int pointerId, glm::vec2 position);
  SceneObject* Cast(PointerState& state);
  void Refresh(PointerState& state);
  void UpdateHover(PointerState& state, SceneObject* target);

  std::vector<IRaycaster*> raycasters_;
  std::vector<RaycastResult> hits_;
  std::map<int, PointerState> pointers_;
  float dragThreshold_ = 10.0f;
  double now_ = 0.0;
  bool enabled_ = true;
};

}  // namespace Velmora::Platform

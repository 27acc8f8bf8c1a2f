/*
 * Each entry point takes the pointer's stored record, casts it against the raycasters and delivers
 * through ExecuteEvents. Between events the objects a pointer hovers, presses or drags are held as
 * weak references in PointerState; Refresh turns them into the plain pointers receivers read, and
 * runs again after receivers that may have destroyed something. PointerDown sets up the press and
 * drag that PointerMove and PointerUp act on. Double clicks are timed by now_, so SetCurrentTime
 * has to be kept current.
 */
#include "Platform/Input/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "Platform/Util/InsertionSort.h"

namespace Velmora::Platform {

namespace {

constexpr double DoubleClickSeconds = 0.3;

// The first key that differs decides: a hit in sortingLayer 2 with sortingOrder 0 is in front of
// one in layer 1 with order 9. The larger value wins except for distance and index, where the
// smaller one is in front.
bool InFront(const RaycastResult& a, const RaycastResult& b) {
  if (a.module != b.module && a.module != nullptr && b.module != nullptr) {
    if (a.module->SortOrderPriority() != b.module->SortOrderPriority())
      return a.module->SortOrderPriority() > b.module->SortOrderPriority();
    if (a.module->RenderOrderPriority() != b.module->RenderOrderPriority())
      return a.module->RenderOrderPriority() > b.module->RenderOrderPriority();
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}

// The strong reference ends on return, so the result owns nothing and must not be kept across
// events. A destroyed object counts as gone even while something still holds it.
SceneObject* Lock(const std::weak_ptr<SceneObject>& weak) {
  auto strong = weak.lock();
  return strong && !strong->IsDestroyed() ? strong.get() : nullptr;
}

std::weak_ptr<SceneObject> Weak(SceneObject* object) {
  return object != nullptr ? object->SharedFromThis() : std::weak_ptr<SceneObject>();
}

}  // namespace

void EventSystem::AddRaycaster(IRaycaster& raycaster) {
  if (std::find(raycasters_.begin(), raycasters_.end(), &raycaster) == raycasters_.end())
    raycasters_.push_back(&raycaster);
}

void EventSystem::RemoveRaycaster(IRaycaster& raycaster) {
  raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), &raycaster), raycasters_.end());
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  for (IRaycaster* raycaster : raycasters_) {
    if (!raycaster->IsActive()) continue;
    // Hits from here on belong to this raycaster and are stamped with it; InFront needs the module
    // to compare priorities.
    const size_t first = results.size();
    raycaster->Raycast(eventData, results);
    for (size_t i = first; i < results.size(); ++i) results[i].module = raycaster;
  }
  results.erase(std::remove_if(results.begin(), results.end(),
                               [](const RaycastResult& r) {
                                 return r.gameObject == nullptr || !r.gameObject->ActiveInHierarchy() ||
                                        r.gameObject->IsDestroyed();
                               }),
                results.end());
  InsertionSort(results.begin(), results.end(), InFront);
}

// Creates the record on a pointer's first event. The delta has to be taken before the position is
// overwritten: from (10, 10) to (14, 13) it is (4, 3). scrollDelta is cleared so that only Scroll,
// which sets it afterwards, delivers one.
EventSystem::PointerState& EventSystem::StateOf(int pointerId, glm::vec2 position) {
  PointerState& state = pointers_[pointerId];
  PointerEventData& data = state.data;
  data.pointerId = pointerId;
  data.delta = position - data.position;
  data.position = position;
  data.scrollDelta = glm::vec2(0.0f);
  data.Reset();
  return state;
}

// The front-most object under the pointer, or none.
SceneObject* EventSystem::Cast(PointerState& state) {
  RaycastAll(state.data, hits_);
  state.data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  return state.data.pointerCurrentRaycast.gameObject;
}

// Objects may have gone since the pointer's last event: hand out only live ones.
void EventSystem::Refresh(PointerState& state) {
  state.data.pointerEnter = Lock(state.enter);
  state.data.pointerPress = Lock(state.press);
  state.data.rawPointerPress = Lock(state.rawPress);
  state.data.pointerDrag = Lock(state.drag);
}

// With Root/A/B hovered and Root/C/D the new target, B and A get the exit, then D and C the enter;
// Root, the common ancestor, gets neither. A null target exits the whole old chain.
void EventSystem::UpdateHover(PointerState& state, SceneObject* target) {
  SceneObject* previous = Lock(state.enter);
  if (previous == target) return;
  // Exit from the old chain up to the common ancestor, then enter the new chain down from it.
  SceneObject* common = nullptr;
  for (SceneObject* a = previous; a != nullptr && common == nullptr; a = a->Parent())
    for (SceneObject* b = target; b != nullptr; b = b->Parent())
      if (a == b) {
        common = a;
        break;
      }
  for (SceneObject* o = previous; o != nullptr && o != common; o = o->Parent())
    ExecuteEvents::Execute<IPointerExitHandler>(*o, state.data, &IPointerExitHandler::OnPointerExit);
  state.enter = Weak(target);
  state.data.pointerEnter = target;
  for (SceneObject* o = target; o != nullptr && o != common; o = o->Parent())
    ExecuteEvents::Execute<IPointerEnterHandler>(*o, state.data, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::PointerDown(int pointerId, glm::vec2 position, PointerButton button) {
  if (!enabled_) return;
  PointerState& state = StateOf(pointerId, position);
  PointerEventData& data = state.data;
  data.delta = glm::vec2(0.0f);
  data.button = button;
  SceneObject* target = Cast(state);
  UpdateHover(state, target);
  Refresh(state);
  state.down = true;
  data.eligibleForClick = true;
  data.dragging = false;
  // Set before the drag receiver is told of a possible drag: if it clears this in
  // OnInitializePotentialDrag, the drag begins at the first movement, whatever the distance.
  data.useDragThreshold = true;
  data.pressPosition = position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  SceneObject* press =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target, data, &IPointerDownHandler::OnPointerDown);
  if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  const SceneObject* previousPress = Lock(state.press);
  // Time runs from press to press and the limit is exclusive. Presses on one object at 10.0, 10.2
  // and 10.6 seconds give counts of 1, 2 and 1, since the last gap is 0.4.
  if (press != nullptr && press == previousPress && now_ - data.clickTime < DoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now_;
  state.press = Weak(press);
  state.rawPress = Weak(target);
  SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
  state.drag = Weak(drag);
  Refresh(state);
  if (drag != nullptr)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        *drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 position) {
  if (!enabled_) return;
  PointerState& state = StateOf(pointerId, position);
  PointerEventData& data = state.data;
  SceneObject* target = Cast(state);
  UpdateHover(state, target);
  Refresh(state);
  if (!state.down || data.pointerDrag == nullptr) return;
  if (!data.dragging && data.IsPointerMoving()) {
    // Straight distance from the press, not the path travelled: pressed at (100, 100) and now at
    // (106, 108) gives 10, which just reaches the default threshold.
    const float moved = glm::length(data.position - data.pressPosition);
    if (!data.useDragThreshold || moved >= dragThreshold_) {
      ExecuteEvents::Execute<IBeginDragHandler>(*data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
      data.dragging = true;
      // A drag of another object than the pressed one ends the press.
      if (data.pointerPress != nullptr && data.pointerPress != data.pointerDrag) {
        // The up is sent here because PointerUp will find no pressed object left to send it to.
        ExecuteEvents::Execute<IPointerUpHandler>(*data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        state.press.reset();
        state.rawPress.reset();
        Refresh(state);
      }
    }
  }
  // The move that begins a drag also delivers its first OnDrag.
  if (data.dragging && data.pointerDrag != nullptr)
    ExecuteEvents::Execute<IDragHandler>(*data.pointerDrag, data, &IDragHandler::OnDrag);
}

void EventSystem::PointerUp(int pointerId, glm::vec2 position, PointerButton button) {
  if (!enabled_) return;
  PointerState& state = StateOf(pointerId, position);
  PointerEventData& data = state.data;
  data.button = button;
  SceneObject* target = Cast(state);
  Refresh(state);
  if (!state.down) return;
  // Cleared before receivers run, so a CancelAll from inside one, for example through
  // SetEnabled(false), does not release this pointer twice.
  state.down = false;

  if (data.pointerPress != nullptr)
    ExecuteEvents::Execute<IPointerUpHandler>(*data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
  Refresh(state);
  SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  // The pressed object must also be the nearest click receiver at the release point. If a child
  // with only a down receiver took the press, a click receiver on its parent gets no click. A drop
  // is tried only when no click was due.
  if (data.pointerPress != nullptr && data.pointerPress == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(*data.pointerPress, data,
                                                 &IPointerClickHandler::OnPointerClick);
  else if (data.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(target, data, &IDropHandler::OnDrop);
  Refresh(state);
  if (data.dragging && data.pointerDrag != nullptr)
    ExecuteEvents::Execute<IEndDragHandler>(*data.pointerDrag, data, &IEndDragHandler::OnEndDrag);

  data.eligibleForClick = false;
  data.dragging = false;
  state.drag.reset();
  state.rawPress.reset();
  // The pressed object is kept to count double clicks; pointerPress reads none from now on.
  Refresh(state);
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.rawPointerPress = nullptr;
  // A touch that lifts leaves whatever it hovered.
  if (pointerId != MousePointerId) UpdateHover(state, nullptr);
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 delta) {
  if (!enabled_) return;
  PointerState& state = StateOf(MousePointerId, position);
  state.data.scrollDelta = delta;
  SceneObject* target = Cast(state);
  UpdateHover(state, target);
  Refresh(state);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(target, state.data, &IScrollHandler::OnScroll);
}

// Runs the full release, so a cancelled press can still deliver a click, a drop or the end of a
// drag.
void EventSystem::CancelAll() {
  for (auto& [id, state] : pointers_)
    if (state.down) PointerUp(id, state.data.position, state.data.button);
}

void EventSystem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Has to come before the flag changes: PointerUp ignores input while disabled, and the pointers
  // would stay down.
  if (!enabled) CancelAll();
  enabled_ = enabled;
}

// Both tests count: a lifted touch keeps its last raycast result but has no hover, so it reads
// false. The raycast's object is only compared with null, as it may be gone.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto found = pointers_.find(pointerId);
  return found != pointers_.end() && found->second.data.pointerCurrentRaycast.gameObject != nullptr &&
         Lock(found->second.enter) != nullptr;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto found = pointers_.find(pointerId);
  return found == pointers_.end() ? nullptr : &found->second.data;
}

}  // namespace Velmora::Platform

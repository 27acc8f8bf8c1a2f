/*
 * Moves a content rectangle behind a viewport by drag, wheel, fling or a set position. The pointer
 * handlers place the content at once and LateUpdate adds what takes time: spring, fling and the
 * measuring of drag speed. Bounds are compared in the viewport's local space, while movement is
 * written to the content's anchored position. NotifyIfMoved closes each frame's update by
 * comparing with the last reported state and raising OnValueChanged on a difference.
 */
#include "Platform/Gui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/ScrollMath.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform::Gui {
RectTransform* ScrollRect::Content() const { return content_.Get(); }
void ScrollRect::SetContent(RectTransform* content) { content_.Set(content); }

RectTransform* ScrollRect::Viewport() const {
  // With no viewport set, the view's own rectangle serves as one.
  if (RectTransform* viewport = viewport_.Get()) return viewport;
  return GetRectTransform();
}
void ScrollRect::SetViewport(RectTransform* viewport) { viewport_.Set(viewport); }

Rect ScrollRect::ViewBounds() const {
  const RectTransform* viewport = Viewport();
  return viewport != nullptr ? viewport->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* content = Content();
  const RectTransform* viewport = Viewport();
  if (content == nullptr || viewport == nullptr) return {};
  // Taking the corners through world space allows for scale, rotation and transforms between
  // content and viewport. The result is the upright box around them.
  const auto corners = content->GetWorldCorners();
  Vector2 lo = viewport->WorldToLocal(corners[0]), hi = lo;
  for (const auto& c : corners) {
    const Vector2 p = viewport->WorldToLocal(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo, hi);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  // A zero offset means neither rubber band, clamp nor spring acts on an unrestricted view.
  if (movementType_ == MovementType::Unrestricted) return offset;
  const RectTransform* content = Content();
  if (content == nullptr) return offset;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const bool enabled[2] = {horizontal_, vertical_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    // `delta` shifts the measured bounds rather than the content, so a caller can test a position
    // before applying it. A disabled axis keeps offset 0.
    offset[axis] = Gui::CalculateOffset(view.Min()[axis], view.Size()[axis], bounds.Min()[axis] + delta[axis],
                                        bounds.Size()[axis], content->Pivot()[axis]);
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  // An axis that is switched off keeps its present position, whatever the caller worked out for
  // it.
  if (!horizontal_) position.x = content->AnchoredPosition().x;
  if (!vertical_) position.y = content->AnchoredPosition().y;
  if (position != content->AnchoredPosition()) content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() const {
  const Rect view = ViewBounds(), bounds = ContentBounds();
  // Not clamped: content larger than the view gives values below 0 or above 1 while it is pulled
  // past its bounds.
  return {Gui::NormalizedPosition(view.x, view.width, bounds.x, bounds.width),
          Gui::NormalizedPosition(view.y, view.height, bounds.y, bounds.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  // Each axis measures, moves and notifies by itself, so one call can raise OnValueChanged twice.
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  const Rect view = ViewBounds(), bounds = ContentBounds();
  const float hidden = bounds.Size()[axis] - view.Size()[axis];
  // With the view from 0 to 100, content of 300 and value 0.25, 200 is hidden and the content's
  // lower edge belongs at -50.
  const float targetMin = view.Min()[axis] - value * hidden;
  Vector2 position = content->AnchoredPosition();
  // Adds the distance the edge must travel to the anchored position, so anchors and pivot need no
  // handling of their own.
  const float moved = position[axis] + targetMin - bounds.Min()[axis];
  // A move this small changes nothing: the velocity stays and no event is raised.
  if (std::abs(position[axis] - moved) < 0.01f) return;
  position[axis] = moved;
  content->SetAnchoredPosition(position);
  // Ends a fling on this axis, which would otherwise carry the content away from the position just
  // set.
  velocity_[axis] = 0;
  NotifyIfMoved();
}

Vector2 ScrollRect::NormalizedPositionToShow(const RectTransform& item, Vector2 itemPivot,
                                             Vector2 viewPivot) const {
  const RectTransform* viewport = Viewport();
  if (viewport == nullptr) return NormalizedPosition();
  const Rect itemRect = item.GetRect();
  const Vector2 local = itemRect.Min() + itemRect.Size() * itemPivot;
  const glm::vec3 world = item.TransformPoint({local.x, local.y, 0});
  // The item's point goes through world space, so the item may sit at any depth below the content.
  // Subtracting the content's lower edge below makes it independent of the current scroll.
  const Vector2 inView = viewport->WorldToLocal(world);
  const Rect view = ViewBounds(), bounds = ContentBounds();
  Vector2 result = NormalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    result[axis] = Gui::NormalizedPositionToShow(inView[axis] - bounds.Min()[axis], viewPivot[axis],
                                                 view.Size()[axis], bounds.Size()[axis]);
  }
  return result;
}

Vector2 ScrollRect::LocalPoint(const PointerEventData& eventData) const {
  const RectTransform* viewport = Viewport();
  return viewport != nullptr ? viewport->WorldToLocal({eventData.position.x, eventData.position.y, 0})
                             : Vector2{};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  // A press stops a running fling even if no drag follows.
  if (eventData.button == PointerButton::Left) velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || Content() == nullptr) return;
  // From where the finger went down, so the content keeps under it past the drag threshold.
  PointerEventData press = eventData;
  // Works on a copy, so the event keeps its current position for other handlers.
  press.position = eventData.pressPosition;
  pointerStart_ = LocalPoint(press);
  contentStart_ = Content()->AnchoredPosition();
  // Set only after the start points are stored, as OnDrag measures from them and does nothing
  // without this flag.
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerButton::Left || !IsActiveAndEnabled() || Content() == nullptr)
    return;
  // Measured from the start of the drag, not from the last event, so the rubber band's reduction
  // does not add up over events.
  Vector2 position = contentStart_ + (LocalPoint(eventData) - pointerStart_);
  // Past the bounds an elastic view follows the pointer ever more slowly; a clamped one stops.
  const Vector2 offset = CalculateOffset(position - Content()->AnchoredPosition());
  // This puts the content exactly on its bound; the elastic case then gives part of the pull back.
  // Pulled 100 too far in a view of 100, the offset is -100 and RubberDelta about -35.5, so the
  // content rests 35.5 past the edge.
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    const Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.Size()[axis]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  // The velocity is kept, and LateUpdate carries it on as a fling.
  if (eventData.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || Content() == nullptr) return;
  Vector2 delta = eventData.scrollDelta;
  // Wheel up shows what is above: the content moves down.
  delta.y *= -1;
  // With one axis enabled, the stronger wheel direction drives it: a delta of (3, -1) on a
  // vertical view scrolls y by 3.
  if (vertical_ && !horizontal_) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = Content()->AnchoredPosition() + delta * scrollSensitivity_;
  // An elastic view may pass its bounds here, and LateUpdate springs it back.
  if (movementType_ == MovementType::Clamped)
    position += CalculateOffset(position - Content()->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = Content();
  if (content == nullptr) return;
  // Unscaled time, so scrolling does not follow the game's time scale.
  const float dt = static_cast<float>(World().Time().unscaledDeltaTime);
  const Vector2 offset = CalculateOffset({0, 0});
  if (!dragging_ && dt > 0 && (offset != Vector2{0, 0} || velocity_ != Vector2{0, 0})) {
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        // With inertia the spring takes three times as long, so a fling running past the edge is
        // slowed more gently.
        const float smoothTime = inertia_ ? elasticity_ * 3 : elasticity_;
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
        // Cuts off the last slow movement so that the velocity reaches zero.
        if (std::abs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // Also runs on an elastic axis that is within its bounds, so a fling coasts until it
        // passes the edge and the spring takes over.
        velocity_[axis] = DecayVelocity(velocity_[axis], decelerationRate_, dt);
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    // A fling that would leave the bounds is put back in the same frame, before the position is
    // applied.
    if (movementType_ == MovementType::Clamped)
      position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0) {
    // Must come before NotifyIfMoved, which overwrites previousPosition_; after it the measured
    // speed would be zero.
    const Vector2 measured = (content->AnchoredPosition() - previousPosition_) / dt;
    // Blends towards the measured speed to smooth out uneven pointer events: a frame of 0.02 s
    // takes over 20 percent, one of 0.1 s or longer all of it.
    velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
  }
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  const RectTransform* content = Content();
  if (content == nullptr) return;
  const Rect view = ViewBounds(), bounds = ContentBounds();
  // The bounds count too, so a resized view or content is reported even when the content has not
  // moved.
  if (content->AnchoredPosition() == previousPosition_ && view == previousViewBounds_ &&
      bounds == previousContentBounds_)
    return;
  // Saved before the event, so a handler that sets the position again compares with the current
  // state and does not repeat this report.
  previousPosition_ = content->AnchoredPosition();
  previousViewBounds_ = view;
  previousContentBounds_ = bounds;
  OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnDisable() {
  // Re-enabling resumes neither the old drag nor the old fling.
  dragging_ = false;
  velocity_ = {0, 0};
}

// Passes on both stored references; a reference field added to the class belongs here too, or
// visitors will not see it.
void ScrollRect::ForEachRef(const RefVisitor& visit) { visit(content_, viewport_); }

}  // namespace Velmora::Platform::Gui

/*
 * Maps a value within a range onto anchors along one axis, and pointer positions back into the
 * range. A press or drag is measured inside the click rectangle, becomes a share from 0 to 1 and
 * goes through Set, which clamps and rounds it, moves the visuals and then raises the event. The
 * fill and handle are placed by their anchors alone, as shares of their parents.
 */
#include "Platform/Gui/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {
namespace {

RectTransform* ParentRectOf(const RectTransform* rect) {
  if (rect == nullptr || rect->GameObject().Parent() == nullptr) return nullptr;
  return RectTransform::Of(*rect->GameObject().Parent());
}

}  // namespace

RectTransform* Slider::FillRect() const { return fillRect_.Get(); }
void Slider::SetFillRect(RectTransform* rect) {
  fillRect_.Set(rect);
  UpdateVisuals();
}
RectTransform* Slider::HandleRect() const { return handleRect_.Get(); }
void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_.Set(rect);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  // Needed even though Set also redraws, because Set returns early when the value still fits. With
  // value 5 and the maximum raised from 10 to 20, the value stays 5 but its share drops from 0.5
  // to 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::Value() const { return wholeNumbers_ ? std::nearbyint(value_) : value_; }

float Slider::NormalizedValue() const {
  if (std::abs(maxValue_ - minValue_) < 1e-6f) return 0;
  // A reversed range works too: minimum 10, maximum 0 and value 2 give -8 / -10 = 0.8.
  return std::clamp((Value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

float Slider::ClampValue(float value) const {
  // std::clamp requires its lower bound first, so the limits are sorted in case the minimum is
  // above the maximum.
  float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = std::nearbyint(v);
  return v;
}

void Slider::Set(float value, bool sendCallback) {
  const float v = ClampValue(value);
  // A drag that stays on the same whole number ends here and raises no event.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  // Raised last, so a handler sees the new value and visuals already in place.
  if (sendCallback) OnValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float n = NormalizedValue();
  if (RectTransform* fill = FillRect()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // A reversed fill grows from the far edge: a share of 0.25 spans 0.75 to 1 instead of 0 to
    // 0.25.
    if (ReverseValue())
      lo[axis] = 1 - n;
    else
      hi[axis] = n;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = HandleRect()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // Equal anchors on the sliding axis pin the handle to one position; on the other axis they
    // span the whole parent.
    lo[axis] = hi[axis] = ReverseValue() ? 1 - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

RectTransform* Slider::ClickRect() const {
  if (RectTransform* container = ParentRectOf(HandleRect())) return container;
  return ParentRectOf(FillRect());
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
  return IsActiveAndEnabled() && IsInteractable() && eventData.button == PointerButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* clickRect = ClickRect();
  if (clickRect == nullptr) return;
  const int axis = Axis();
  const Rect rect = clickRect->GetRect();
  if (rect.Size()[axis] <= 0) return;
  const Vector2 local =
      clickRect->WorldToLocal({eventData.position.x, eventData.position.y, 0}) - rect.Min() - offset_;
  // A pointer 50 into a track 200 long gives 0.25, or a value share of 0.75 when reversed.
  const float t = std::clamp(local[axis] / rect.Size()[axis], 0.0f, 1.0f);
  SetNormalizedValue(ReverseValue() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  // Runs before the handle test, so that grabbing the handle also shows the pressed state.
  Selectable::OnPointerDown(eventData);
  // Drops the last grab's offset, which would otherwise shift a jump on the track.
  offset_ = {0, 0};
  RectTransform* handle = HandleRect();
  const glm::vec3 press{eventData.position.x, eventData.position.y, 0};
  if (handle != nullptr && handle->GetRect().Contains(handle->WorldToLocal(press))) {
    // Grabbed off the handle's centre: keep that point under the pointer.
    offset_ = handle->WorldToLocal(press) - handle->GetRect().Center();
    return;
  }
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value within the limits without raising the event.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() { UpdateVisuals(); }

void Slider::ForEachRef(const RefVisitor& visit) {
  Selectable::ForEachRef(visit);
  visit(fillRect_, handleRect_);
}

}  // namespace Velmora::Platform::Gui

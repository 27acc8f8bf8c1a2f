/*
 * Converts between a value, an angle and a handle position on an ellipse. Pointer input is turned
 * into a local point, then an angle, which ClampAngle brings onto the arc and SetAngle maps to a
 * value; Set stores it, moves the handle and notifies listeners. Drawing goes the other way, from
 * value through angle to the handle's anchors. The handle's parent is cached as the container, and
 * until both are known nothing is drawn and no pointer location is accepted.
 */
#include "UI/Widgets/ArcSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Gui/RectTransformUtility.h"
#include "Platform/Input/PointerEventData.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::UI {

namespace {
using Platform::Gui::Vector2;

// Halves go to the even neighbour.
float RoundToEven(float v) { return std::nearbyint(v); }
// The tolerance grows with the larger operand, and the tiny floor lets two zeros compare as equal.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
}
// Also works for a falling range: from 90 to -90, the input 45 gives -45 / -180 = 0.25. An empty
// range gives 0 instead of a division by zero.
float InverseLerp01(float a, float b, float v) {
  return a != b ? std::clamp((v - a) / (b - a), 0.0f, 1.0f) : 0.0f;
}
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// The shortest signed difference from `from` to `to`, in [-180, 180].
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// The signed angle from up to `q`, counter-clockwise positive, in [-180, 180].
float AngleFromUp(Vector2 q) { return std::atan2(-q.x, q.y) * 57.29578f; }
}  // namespace

void ArcSlider::SetHandleRect(Platform::Gui::RectTransform* rect) {
  if (rect == handleRect_.Get()) return;
  // The container has to be looked up again before drawing, as it belongs to the previous handle.
  handleRect_.Set(rect);
  UpdateCachedReferences();
  UpdateVisuals();
}
void ArcSlider::SetStartAngle(float degrees) {
  if (degrees == startAngle_) return;
  startAngle_ = degrees;
  UpdateVisuals();
}
void ArcSlider::SetEndAngle(float degrees) {
  if (degrees == endAngle_) return;
  endAngle_ = degrees;
  UpdateVisuals();
}
void ArcSlider::SetMinValue(float value) {
  if (value == minValue_) return;
  minValue_ = value;
  // Set brings the value into the new range but returns early if it already fits. The redraw is
  // still needed then, because the same value now lies at another angle.
  Set(value_, true);
  UpdateVisuals();
}
void ArcSlider::SetMaxValue(float value) {
  if (value == maxValue_) return;
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}
void ArcSlider::SetWholeNumbers(bool value) {
  if (value == wholeNumbers_) return;
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

float ArcSlider::value() const { return wholeNumbers_ ? RoundToEven(value_) : value_; }

float ArcSlider::ClampValue(float input) const {
  const float v = input < minValue_ ? minValue_ : input > maxValue_ ? maxValue_ : input;
  return wholeNumbers_ ? RoundToEven(v) : v;
}

void ArcSlider::Set(float input, bool sendCallback) {
  // Clamping and rounding come before the comparison, so dragging on past an end does not notify
  // again.
  const float v = ClampValue(input);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (sendCallback) onValueChanged_.Invoke(v);
}

float ArcSlider::angle() const {
  if (Approximately(minValue_, maxValue_)) return startAngle_;
  return Lerp01(startAngle_, endAngle_, InverseLerp01(minValue_, maxValue_, value()));
}

void ArcSlider::SetAngle(float degrees) {
  // With angles 0 to 180 and whole values 0 to 10, 45 degrees gives 2.5, which rounds to 2, and
  // the handle snaps to 36 degrees.
  Set(Lerp01(minValue_, maxValue_, InverseLerp01(startAngle_, endAngle_, degrees)), true);
}

float ArcSlider::NormalizeAngle(float degrees) {
  // The inner remainder can be negative, so a turn is added and the remainder taken again: -90
  // becomes 270.
  return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

float ArcSlider::ClampAngle(float degrees) const {
  const float s = startAngle_, e = endAngle_;
  const float a = NormalizeAngle(degrees);
  float t = 0.0f;
  bool outside = false;
  if (s > e) {
    t = a > s ? a - 360.0f : a;
    outside = t < e;
  } else {
    // Angles past the upper end are tried one turn lower. On an arc from -90 to 90, 300 becomes
    // -60 and lies inside, while 200 becomes -160 and lies outside.
    t = a > e ? a - 360.0f : a;
    outside = t < s;
  }
  if (!outside) return t;
  // Outside the arc the nearer end wins: -160 is 70 degrees from -90 and 110 from 90, so the
  // result is -90.
  return std::fabs(DeltaAngle(s, t)) > std::fabs(DeltaAngle(t, e)) ? e : s;
}

Vector2 ArcSlider::GetHandlePosition(float degrees) const {
  auto* container = handleContainerRect_.Get();
  if (container == nullptr) return {0.0f, 0.0f};
  const Vector2 size = container->GetRect().Size();
  const float a = size.x / 2.0f, b = size.y / 2.0f;
  const float theta = degrees * 0.017453292f;
  const float ac = a * std::cos(theta), bs = b * std::sin(theta);
  // This is the ellipse's radius in the given direction, not its parametric angle, so the handle
  // stays on the line towards the pointer. In a 200 by 100 container it is 50 at 0 degrees and 100
  // at 90.
  const float r = a * b / std::sqrt(ac * ac + bs * bs);
  return {-r * std::sin(theta), r * std::cos(theta)};
}

void ArcSlider::UpdateCachedReferences() {
  auto* handle = handleRect_.Get();
  // A handle on the slider's own object is refused and cleared, since moving it would move the
  // slider itself.
  if (handle != nullptr && handle != GetRectTransform()) {
    Platform::Transform* parent = handle->Parent();
    handleContainerRect_.Set(parent != nullptr ? Platform::Gui::RectTransform::Of(parent->GameObject())
                                               : nullptr);
  } else {
    handleRect_.Set(nullptr);
    handleContainerRect_.Set(nullptr);
  }
}

void ArcSlider::UpdateVisuals() {
  auto* container = handleContainerRect_.Get();
  auto* handle = handleRect_.Get();
  if (container == nullptr || handle == nullptr) return;
  const Platform::Gui::Rect rect = container->GetRect();
  // The position is made relative to the rectangle's lower corner and then a fraction of its size.
  // In a 200 by 100 container with a centred pivot, 90 degrees gives {-100, 0}, then {0, 50}, then
  // the anchor {0, 0.5}.
  const Vector2 p = GetHandlePosition(angle()) - rect.Min();
  const Vector2 anchor{rect.width > 0 ? p.x / rect.width : 0.0f, rect.height > 0 ? p.y / rect.height : 0.0f};
  handle->SetAnchorMin(anchor);
  handle->SetAnchorMax(anchor);
}

bool ArcSlider::MayDrag(const Platform::PointerEventData& eventData) const {
  return IsActiveAndEnabled() && IsInteractable() && eventData.button == Platform::PointerButton::Left;
}

void ArcSlider::OnPointerDown(Platform::PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  Selectable::OnPointerDown(eventData);
  offset_ = {0.0f, 0.0f};
  auto* handle = handleRect_.Get();
  if (handleContainerRect_.Get() != nullptr && handle != nullptr &&
      Platform::Gui::RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position)) {
    // Remembering where the handle was grabbed keeps it from jumping under the pointer; a press
    // elsewhere on the band moves it there at once.
    offset_ =
        Platform::Gui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position);
  } else {
    UpdateDrag(eventData);
  }
}

void ArcSlider::OnDrag(Platform::PointerEventData& eventData) {
  if (MayDrag(eventData)) UpdateDrag(eventData);
}

void ArcSlider::OnInitializePotentialDrag(Platform::PointerEventData& eventData) {
  // Without the threshold even small movements turn the handle.
  eventData.useDragThreshold = false;
}

void ArcSlider::UpdateDrag(const Platform::PointerEventData& eventData) {
  auto* container = handleContainerRect_.Get();
  if (container == nullptr || container->GetRect().width <= 0) return;
  const Vector2 local =
      Platform::Gui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, eventData.position);
  // A NaN would pass through ClampValue's comparisons and be stored as the value.
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
  SetAngle(ClampAngle(AngleFromUp(local - offset_)));
}

bool ArcSlider::IsRaycastLocationValid(Vector2 screenPoint, const Platform::Camera* /*eventCamera*/) const {
  auto* container = handleContainerRect_.Get();
  auto* handle = handleRect_.Get();
  if (container == nullptr || handle == nullptr) return false;
  const Vector2 q =
      Platform::Gui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, screenPoint);
  if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
  const float alpha = NormalizeAngle(AngleFromUp(q));
  // Inside the arc ClampAngle changes the angle by whole turns at most, which normalising removes;
  // a larger difference means the point is off the arc. The tolerance absorbs float rounding.
  if (std::fabs(alpha - NormalizeAngle(ClampAngle(alpha))) > 1e-4f) return false;
  const Vector2 onArc = GetHandlePosition(alpha);
  const float r = std::sqrt(onArc.x * onArc.x + onArc.y * onArc.y);
  const float d = std::sqrt(q.x * q.x + q.y * q.y);
  const float k = handle->GetRect().height / 2.0f;
  // With a radius of 100 and a handle 40 high, distances from 80 to 120 are accepted.
  return r - k <= d && d <= r + k;
}

void ArcSlider::OnEnable() {
  Selectable::OnEnable();
  UpdateCachedReferences();
  // Brings the stored value into range without notifying, as enabling is not a change by the user.
  Set(value_, false);
  UpdateVisuals();
}

void ArcSlider::OnDisable() { Selectable::OnDisable(); }

void ArcSlider::OnRectTransformDimensionsChange() {
  // A new aspect ratio changes the anchor that belongs to an angle, so the anchors are worked out
  // again.
  if (IsActiveAndEnabled()) UpdateVisuals();
}

void ArcSlider::ForEachRef(const Platform::RefVisitor& visit) {
  Selectable::ForEachRef(visit);
  // The container is left out because OnEnable derives it from the handle again.
  visit(handleRect_);
}

}  // namespace Velmora::UI

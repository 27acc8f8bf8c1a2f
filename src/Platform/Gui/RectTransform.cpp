/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position,
 * and reads the placement back when the local position is set from outside. The setters store
 * their value and call Apply, which updates this rectangle first, then tells the object's
 * behaviours, then descends to the children. OnTransformChanged runs the other way, and
 * `applying_` keeps the class's own position writes from entering it.
 */
#include "Platform/Gui/RectTransform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {
namespace {

// The point of the parent's rectangle that the anchored position is measured from.
Vector2 AnchorReference(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
  // A parent from -100 to 100 with anchors 0.25 and 0.75 gives -50 and 50; pivot 0.5 then picks 0.
  const Vector2 lo = parent.Min() + (parent.Size()) * (anchorMin);
  const Vector2 hi = parent.Min() + (parent.Size()) * (anchorMax);
  return lo + (hi - lo) * (pivot);
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
  anchorMin_ = value;
  Apply();
}
void RectTransform::SetAnchorMax(Vector2 value) {
  anchorMax_ = value;
  Apply();
}
void RectTransform::SetPivot(Vector2 value) {
  pivot_ = value;
  Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
  anchoredPosition_ = value;
  Apply();
}
void RectTransform::SetAnchoredPosition3D(const glm::vec3& value) {
  anchoredPosition_ = {value.x, value.y};
  // Without the flag, OnTransformChanged would work out the anchored position from the old local x
  // and y and lose the value just stored.
  applying_ = true;
  SetLocalPosition({LocalPosition().x, LocalPosition().y, value.z});
  applying_ = false;
  Apply();
}
void RectTransform::SetSizeDelta(Vector2 value) {
  sizeDelta_ = value;
  Apply();
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - (sizeDelta_) * (pivot_); }
Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition_ + (sizeDelta_) * (Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 change = value - OffsetMin();
  // Moves the lower-left corner while the upper-right stays put. With pivot 0.5, size delta 100
  // and position 0, going from -50 to -30 is a change of 20: the size delta becomes 80, the
  // position 10, and OffsetMax is still 50.
  sizeDelta_ -= change;
  anchoredPosition_ += (change) * (Vector2{1, 1} - pivot_);
  Apply();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 change = value - OffsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += (change) * (pivot_);
  Apply();
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  return {glm::vec3(rect_.XMin(), rect_.YMin(), 0), glm::vec3(rect_.XMin(), rect_.YMax(), 0),
          glm::vec3(rect_.XMax(), rect_.YMax(), 0), glm::vec3(rect_.XMax(), rect_.YMin(), 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  std::array<glm::vec3, 4> corners = GetLocalCorners();
  const glm::mat4& m = LocalToWorldMatrix();
  for (glm::vec3& c : corners) c = glm::vec3(m * glm::vec4(c, 1));
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = static_cast<int>(axis);
  // The size delta only adds to the anchors' span: in a parent 200 wide with anchors 0.25 and 0.75
  // the span is 100, so a size of 120 stores 20.
  const float span = ParentRect().Size()[a] * (anchorMax_[a] - anchorMin_[a]);
  sizeDelta_[a] = size - span;
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int a = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
  const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin_[a] = anchor;
  anchorMax_[a] = anchor;
  sizeDelta_[a] = size;
  // The position is that of the pivot, hence the pivot's share of the size. Inset 10, size 40 and
  // pivot 0.5 give 30 from the left edge, or -30 from the right edge, where the rectangle covers
  // -50 to -10.
  anchoredPosition_[a] = fromEnd ? -inset - size * (1 - pivot_[a]) : inset + size * pivot_[a];
  Apply();
}

void RectTransform::ForceUpdateRectTransforms() { Apply(); }

Rect RectTransform::ParentRect() const {
  // With an empty parent rectangle the anchors span nothing, so the size is the size delta alone.
  if (!IsAttached()) return {};
  const SceneObject* parent = GameObject().Parent();
  const RectTransform* rect = parent != nullptr ? Of(*parent) : nullptr;
  return rect != nullptr ? rect->rect_ : Rect{};
}

Vector2 RectTransform::WorldToLocal(const glm::vec3& world) const {
  const glm::vec3 local = InverseTransformPoint(world);
  return {local.x, local.y};
}

void RectTransform::Apply() {
  const Rect parent = ParentRect();
  const Vector2 span = (parent.Size()) * (anchorMax_ - anchorMin_);
  const Vector2 size = span + sizeDelta_;
  const Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  const bool resized = !(rect.Size() == rect_.Size());
  const bool moved = !(rect == rect_);
  // Stored before handlers and children run, because the children read it through ParentRect. A
  // change of position alone leaves it equal, and the children, placed in this local space, need
  // no update.
  rect_ = rect;
  const Vector2 position = AnchorReference(parent, anchorMin_, anchorMax_, pivot_) + anchoredPosition_;
  if (IsAttached() && (position.x != LocalPosition().x || position.y != LocalPosition().y)) {
    applying_ = true;
    SetLocalPosition({position.x, position.y, LocalPosition().z});
    applying_ = false;
  }
  if (!IsAttached()) return;
  if (resized) NotifyDimensionsChanged();
  // The children measure from this rectangle's corner, which a pivot change moves too.
  if (moved) ApplyChildren();
}

void RectTransform::ApplyChildren() {
  for (const auto& child : GameObject().Children()) {
    // A child goes on to its own children only if its rectangle changed. Plain transforms are
    // skipped together with what is below them.
    if (RectTransform* rect = Of(*child)) rect->Apply();
  }
}

void RectTransform::NotifyDimensionsChanged() {
  // By index: a handler may add a component.
  const std::vector<GuiPart>& parts = Parts();
  for (size_t i = 0; i < parts.size(); ++i) {
    UIBehaviour* behaviour = parts[i].behaviour;
    if (behaviour != nullptr && !behaviour->IsDestroyed()) behaviour->OnRectTransformDimensionsChange();
    // Ends the loop once the parts no longer match the object's components, as after a handler
    // changed them.
    if (&parts != &Parts() || parts.size() != GameObject().Components().size()) break;
  }
}

void RectTransform::OnTransformChanged() {
  if (applying_ || !IsAttached()) return;
  // Moved from outside, or given a new parent: keep the pose and re-read the placement from it.
  const Rect parent = ParentRect();
  const Vector2 reference = AnchorReference(parent, anchorMin_, anchorMax_, pivot_);
  // Apply's equation solved for the anchored position, so the local position just set is kept.
  anchoredPosition_ = Vector2{LocalPosition().x, LocalPosition().y} - reference;
  const Vector2 size = (parent.Size()) * (anchorMax_ - anchorMin_) + sizeDelta_;
  const Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  if (!(rect == rect_)) {
    const bool resized = !(rect.Size() == rect_.Size());
    rect_ = rect;
    if (resized) NotifyDimensionsChanged();
    ApplyChildren();
  }
}

}  // namespace Velmora::Platform::Gui

#pragma once
// The transform of a UI element: a rectangle placed against its parent's rectangle. The anchors
// are fractions of the parent's rectangle; the size delta is what the rectangle adds to the
// anchors' span; the anchored position places the pivot against the anchors' reference point.
// The local position follows from these whenever they or the parent's rectangle change, and a
// local position set from outside (a tween) moves the anchored position.
#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "Platform/Gui/Geometry.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Platform::Gui {

class Canvas;
class CanvasGroup;
class Graphic;
class ICanvasRaycastFilter;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class LayoutGroup;
class RectMask;
class UIBehaviour;
class Unmask;

// What the UI passes look for among an object's components, found once and kept until the
// object's component list changes: layout and the draw walk run every frame and must not
// search each component's type again.
struct GuiPart {
  Component* component = nullptr;
  UIBehaviour* behaviour = nullptr;
  ILayoutElement* element = nullptr;
  ILayoutController* controller = nullptr;
  bool selfController = false;
  bool group = false;  // a controller of the children
  const ILayoutIgnorer* ignorer = nullptr;
  const ICanvasRaycastFilter* filter = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* canvasGroup = nullptr;
  Graphic* graphic = nullptr;
  RectMask* mask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  Unmask* unmask = nullptr;
};

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 value);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 value);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 value);
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 value);
  glm::vec3 AnchoredPosition3D() const {
    return {anchoredPosition_.x, anchoredPosition_.y, LocalPosition().z};
  }
  void SetAnchoredPosition3D(const glm::vec3& value);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 value);
  // The corners relative to the anchors: lower-left and upper-right.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 value);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 value);

  // The rectangle in local space, relative to the pivot.
  Rect GetRect() const { return rect_; }
  Vector2 Size() const { return rect_.Size(); }
  // Lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  std::array<glm::vec3, 4> GetWorldCorners() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one edge of the parent, `inset` in from it and `size` across.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Places the rectangle against its parent again at once (after a change of the parent).
  void ForceUpdateRectTransforms();

  // The parent's rectangle in its local space; empty at the origin for a plain parent.
  Rect ParentRect() const;
  // A world point to this rectangle's local space, by the inverse of its world matrix.
  Vector2 WorldToLocal(const glm::vec3& world) const;

  // The UI components of the object.
  const std::vector<GuiPart>& Parts() const;
  // The rectangle transform of an object, none for a plain transform.
  static RectTransform* Of(const SceneObject& object);

 protected:
  void OnTransformChanged() override;

 private:
  // Recomputes the rectangle and local position from the parent and the placement, then does
  // the same for the children.
  void Apply();
  void ApplyChildren();
  void NotifyDimensionsChanged();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Rect rect_{-50, -50, 100, 100};
  NotCopied<bool> applying_;
  mutable NotCopied<std::vector<GuiPart>> parts_;
};

}  // namespace Velmora::Platform::Gui

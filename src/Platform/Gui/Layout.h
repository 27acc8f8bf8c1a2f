#pragma once
// The layout system: elements report minimum, preferred and flexible sizes (-1: not set);
// controllers (layout groups and fitters) set the rectangles. A rebuild first asks every
// element for its horizontal sizes, children before parents, then lets the controllers set
// widths, parents before children, and then does the same for heights.
#include "Platform/Gui/LayoutMath.h"
#include "Platform/Gui/RectTransform.h"

namespace Velmora::Platform::Gui {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float MinWidth() const = 0;
  virtual float PreferredWidth() const = 0;
  virtual float FlexibleWidth() const = 0;
  virtual float MinHeight() const = 0;
  virtual float PreferredHeight() const = 0;
  virtual float FlexibleHeight() const = 0;
  virtual int LayoutPriority() const = 0;
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its children's rectangles.
class ILayoutGroup : public ILayoutController {};
// A controller of its own rectangle (fitters); runs before the groups of its object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

// The sizes the elements of one object report together: per value, the element of the highest
// priority that sets it wins, the largest among equals; unset is 0. The preferred size is never
// below the minimum.
namespace LayoutUtility {
// Minimum, preferred and flexible size along the axis together.
LayoutSizes GetSizes(const RectTransform& rect, int axis);
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
float GetMinWidth(const RectTransform& rect);
float GetPreferredWidth(const RectTransform& rect);
float GetMinHeight(const RectTransform& rect);
float GetPreferredHeight(const RectTransform& rect);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Queues the layout that `rect` belongs to for the next layout pass of the UI system: the
// outermost enclosing chain of layout groups, or the rectangle itself.
void MarkLayoutForRebuild(RectTransform& rect);
// Rebuilds the layout under `rect` at once.
void ForceRebuildLayoutImmediate(RectTransform& rect);
}  // namespace LayoutRebuilder

// Whether the object takes part in its parent's layout: active and not ignoring layout.
bool TakesPartInLayout(const RectTransform& rect);
// Whether the object carries an enabled layout group.
bool HasLayoutGroup(const SceneObject& object);

}  // namespace Velmora::Platform::Gui

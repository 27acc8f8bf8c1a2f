#pragma once
// Layout groups: they size and place their active children that take part in layout, and
// report their own sizes from the children's. Horizontal and vertical groups stack the
// children with spacing (sizes shared by minimum, preferred and flexible size); a grid places
// them in cells of one size.
#include <cstdint>
#include <vector>

#include "Platform/Gui/Layout.h"
#include "Platform/Gui/LayoutMath.h"
#include "Platform/Gui/TextLayout.h"
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform::Gui {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(const RectOffset& padding);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return totalMin_[0]; }
  float PreferredWidth() const override { return totalPreferred_[0]; }
  float FlexibleWidth() const override { return totalFlexible_[0]; }
  float MinHeight() const override { return totalMin_[1]; }
  float PreferredHeight() const override { return totalPreferred_[1]; }
  float FlexibleHeight() const override { return totalFlexible_[1]; }
  int LayoutPriority() const override { return 0; }

  void SetDirty();
  // Marks the layout dirty when the set or order of the children changed since the last look.
  void DetectChildChanges();
  const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override { SetDirty(); }

  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // Where content of the given size (padding excluded) starts along the axis, by the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1 along the axis (for the vertical axis 0 is the top).
  float GetAlignmentOnAxis(int axis) const;
  // Places a child `position` in from the left (axis 0) or top (axis 1) edge, optionally sizing it.
  void SetChildAlongAxis(RectTransform& child, int axis, float position) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;

  std::vector<RectTransform*> rectChildren_;

 private:
  uint64_t ChildSignature() const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  Vector2 totalMin_{}, totalPreferred_{}, totalFlexible_{};
  uint64_t childSignature_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  bool ChildForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool value);
  bool ChildForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool value);
  bool ChildControlWidth() const { return controlSize_[0]; }
  void SetChildControlWidth(bool value);
  bool ChildControlHeight() const { return controlSize_[1]; }
  void SetChildControlHeight(bool value);

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  LayoutSizes ChildSizes(const RectTransform& child, int axis) const;

  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool controlSize_[2] = {true, true};
  // The children's sizes from the calculation of each axis; the placement of that axis follows
  // it in the same rebuild, before anything can change them.
  std::vector<LayoutSizes> sizes_[2];
  std::vector<float> scratch_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner StartCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner);
  StartAxis GetStartAxis() const { return startAxis_; }
  void SetStartAxis(StartAxis axis);
  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size);
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing);
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint constraint);
  int ConstraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int count);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int axis);

  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace Velmora::Platform::Gui

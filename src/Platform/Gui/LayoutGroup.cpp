/*
 * Measures and places the children of layout groups in the steps of a rebuild. The horizontal
 * calculation must come first, as it collects the participating children that the other three
 * steps iterate. Stacking groups then cache the child sizes per axis, report combined totals, and
 * later share out the actual size from that cache; grids work from cell counts instead. Property
 * setters and child changes only mark the layout, and the work is done when it is rebuilt.
 */
#include "Platform/Gui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {

// --- LayoutGroup ---

void LayoutGroup::SetPadding(const RectOffset& padding) {
  padding_ = padding;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  childAlignment_ = alignment;
  SetDirty();
}

// Collects the children afresh in hierarchy order. Derived groups call this before they calculate
// anything, otherwise they would work on the list of the previous rebuild.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (const auto& child : GameObject().Children()) {
    auto* rect = RectTransform::Of(*child);
    if (rect != nullptr && TakesPartInLayout(*rect)) rectChildren_.push_back(rect);
  }
  // The new list already reflects the current children, so DetectChildChanges need not report them
  // again.
  childSignature_ = ChildSignature();
}

uint64_t LayoutGroup::ChildSignature() const {
  uint64_t hash = 1469598103934665603ull;
  for (const auto& child : GameObject().Children()) {
    // Cheap on purpose, as it runs every frame: which children, in which order, active or not.
    // A child that starts or stops ignoring layout marks the layout itself.
    const uintptr_t key = reinterpret_cast<uintptr_t>(child.get()) ^ (child->ActiveSelf() ? 1u : 0u);
    // Multiplying after each xor makes the order count, so swapping two children changes the
    // result as well.
    hash = (hash ^ key) * 1099511628211ull;
  }
  return hash;
}

void LayoutGroup::DetectChildChanges() {
  const uint64_t signature = ChildSignature();
  if (signature == childSignature_) return;
  // Stored before marking, so one change marks the layout once and not on every later check.
  childSignature_ = signature;
  SetDirty();
}

// A disabled group places nothing, so its changes need no rebuild; OnEnable marks the layout when
// it returns.
void LayoutGroup::SetDirty() {
  if (!IsActiveAndEnabled()) return;
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable() {
  // Still enabled in name only: mark the layout it leaves.
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnRectTransformDimensionsChange() { SetDirty(); }

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

// The anchor is read as row times 3 plus column: index 5 is column 2 and row 1, which gives 1 on
// the horizontal axis and 0.5 on the vertical.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int index = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

// Splits the unused space by the alignment. With 300 available, content of 200, padding of 10 on
// both sides and centre alignment, the surplus is 80 and the start is 10 + 40 = 50. Content that
// is too large gives a negative surplus, so when centred it sticks out on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const float available = GetRectTransform()->GetRect().Size()[axis];
  const float surplus = available - (requiredSpaceWithoutPadding + padding);
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves the child only: its current size delta is passed back as the size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
  SetChildAlongAxis(child, axis, position, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                      position, size);
}

// --- HorizontalOrVerticalLayoutGroup ---

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
  forceExpand_[0] = value;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
  forceExpand_[1] = value;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
  controlSize_[0] = value;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
  controlSize_[1] = value;
  SetDirty();
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
  LayoutSizes sizes;
  if (controlSize_[axis]) {
    sizes = LayoutUtility::GetSizes(child, axis);
  } else {
    // A child the group does not size keeps its own size and takes no share of the rest.
    sizes = {child.SizeDelta()[axis], child.SizeDelta()[axis], 0};
  }
  // Raises the flexible share to at least 1, so a child reporting 0 still gets some of the spare
  // space, while one reporting 3 keeps its larger share.
  if (forceExpand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

// Fills the size cache of the axis in the order of rectChildren_, so index i means the same child
// when SetChildrenAlongAxis reads it.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  std::vector<LayoutSizes>& sizes = sizes_[axis];
  sizes.clear();
  for (const RectTransform* child : rectChildren_) sizes.push_back(ChildSizes(*child, axis));
  // True for the width of a vertical group and the height of a horizontal one, where children lie
  // side by side with the stacking direction and spacing plays no part.
  const bool across = isVertical != (axis == 1);
  const LayoutSizes total =
      across ? CombineAcrossAxis(sizes, padding) : CombineAlongAxis(sizes, spacing_, padding);
  SetLayoutInputForAxis(total.min, total.preferred, total.flexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = GetRectTransform()->GetRect().Size()[axis];
  const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
  const float alignment = GetAlignmentOnAxis(axis);
  std::vector<LayoutSizes>& sizes = sizes_[axis];
  // Placement indexes both lists together, so a cache of another length is rebuilt first.
  if (sizes.size() != rectChildren_.size()) {
    sizes.clear();
    for (const RectTransform* child : rectChildren_) sizes.push_back(ChildSizes(*child, axis));
  }
  // Across the stacking direction each child is aligned on its own and no running position is
  // needed.
  if (isVertical != (axis == 1)) {
    const float inner = size - padding;
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
      RectTransform& child = *rectChildren_[i];
      const float required = SizeAcrossAxis(sizes[i], inner);
      const float start = GetStartOffset(axis, required);
      if (controlSize_[axis]) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its size and is aligned within the space it was allotted: 60 wide in
        // 100, centred, it moves in by 20.
        SetChildAlongAxis(child, axis, start + (required - child.SizeDelta()[axis]) * alignment);
      }
    }
    return;
  }
  float position = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
  // Alignment matters only when space is left over and no child can take it. The total includes
  // padding, which GetStartOffset adds itself, so it is taken off here.
  if (GetTotalFlexibleSize(axis) == 0 && GetTotalPreferredSize(axis) < size)
    position = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
  scratch_.resize(sizes.size());
  DistributeAlongAxis(sizes, size - padding, spacing_, scratch_);
  for (size_t i = 0; i < rectChildren_.size(); ++i) {
    RectTransform& child = *rectChildren_[i];
    const float childSize = scratch_[i];
    if (controlSize_[axis]) {
      SetChildAlongAxis(child, axis, position, childSize);
    } else {
      // The position still advances by the allotted size below, so a child with its own size sits
      // aligned inside its slot and does not shift the next one.
      SetChildAlongAxis(child, axis, position + (childSize - child.SizeDelta()[axis]) * alignment);
    }
    position += childSize + spacing_;
  }
}

// The base call must come first, since CalcAlongAxis reads the children it collects. The vertical
// calculation reuses that list.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// --- GridLayoutGroup ---

namespace {

// Rounds up for the non-negative counts used here: 7 children in rows of 3 need 3 rows. A divisor
// of 0 or less gives 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : a / b + (a % b != 0 ? 1 : 0); }

}  // namespace

void GridLayoutGroup::SetStartCorner(Corner corner) {
  startCorner_ = corner;
  SetDirty();
}
void GridLayoutGroup::SetStartAxis(StartAxis axis) {
  startAxis_ = axis;
  SetDirty();
}
void GridLayoutGroup::SetCellSize(Vector2 size) {
  cellSize_ = size;
  SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
  spacing_ = spacing;
  SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
  constraint_ = constraint;
  SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
  // The count is used as a divisor for the other dimension.
  constraintCount_ = std::max(1, count);
  SetDirty();
}

// Without a constraint the grid can shrink to one column but prefers a roughly square shape: 10
// children give ceil(3.16) = 4 columns.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(rectChildren_.size());
  int minColumns = 1, preferredColumns = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount_);
  } else {
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  const float padding = static_cast<float>(Padding().Horizontal());
  // One gap fewer than columns is needed, hence the spacing taken off at the end: 3 columns of 100
  // with spacing 10 give 330 - 10 = 320 plus padding. The flexible size of -1 means not set.
  SetLayoutInputForAxis(
      padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
      padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(rectChildren_.size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = CeilDiv(n, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // The width has been set by this point of the rebuild, so the columns that really fit decide
    // the rows.
    const float width = GetRectTransform()->GetRect().width;
    // One spacing is added because the last column has no gap after it: a width of 320 without
    // padding, cells of 100 and spacing 10 give 330 / 110 = 3. The small extra keeps rounding
    // errors from losing a column that fits exactly.
    const int columns = std::max(
        1, static_cast<int>(
               std::floor((width - static_cast<float>(Padding().Horizontal()) + spacing_.x + 0.001f) /
                          (cellSize_.x + spacing_.x))));
    minRows = CeilDiv(n, columns);
  }
  const float space = static_cast<float>(Padding().Vertical()) +
                      (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

// The horizontal step only gives the children their cell size at the top left edge; the vertical
// step computes the final positions on both axes.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  // Widths and heights are both set once the heights are known, as cells need both counts.
  if (axis == 0) {
    for (RectTransform* child : rectChildren_) {
      SetChildAlongAxis(*child, 0, 0, cellSize_.x);
      SetChildAlongAxis(*child, 1, 0, cellSize_.y);
    }
    return;
  }
  const int n = static_cast<int>(rectChildren_.size());
  // The clamps below need an upper bound of at least 1.
  if (n == 0) return;
  const Vector2 size = GetRectTransform()->GetRect().Size();
  int cellsX = 1, cellsY = 1;
  // Counts the cells that fit, at least 1. Cells that take up no space would divide by zero or
  // less, so they count as unlimited and are clamped to the number of children later.
  const auto fit = [&](float space, float cell, float gap, int paddingSum) {
    if (cell + gap <= 0) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((space - static_cast<float>(paddingSum) + gap + 0.001f) /
                                                   (cell + gap))));
  };
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    cellsY = std::max(1, CeilDiv(n, cellsX));
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    cellsX = std::max(1, CeilDiv(n, cellsY));
  } else {
    cellsX = fit(size.x, cellSize_.x, spacing_.x, Padding().Horizontal());
    cellsY = fit(size.y, cellSize_.y, spacing_.y, Padding().Vertical());
  }
  // The corner values are ordered so that odd ones are on the right and those from 2 up are at the
  // bottom.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis = 0, actualX = 0, actualY = 0;
  if (startAxis_ == StartAxis::Horizontal) {
    // Cells are numbered along the start axis first. The actual counts cover only the cells in
    // use: 3 children in a row with room for 5 give 3 columns, so the alignment centres those 3
    // and not the empty cells.
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
  }
  const Vector2 required{
      static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
      static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x = startAxis_ == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis_ == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Starting from the right or bottom mirrors the index within the used block: with 3 columns,
    // column 0 becomes 2 and column 1 stays.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*rectChildren_[static_cast<size_t>(i)], 0,
                      start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(*rectChildren_[static_cast<size_t>(i)], 1,
                      start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

}  // namespace Velmora::Platform::Gui

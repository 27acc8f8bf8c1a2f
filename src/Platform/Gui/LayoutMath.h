#pragma once
// The sizing rules shared by layout groups: each child reports a minimum, a preferred and a
// flexible size per axis. A group gives every child at least its minimum, moves towards the
// preferred sizes as space allows, and shares what is left over by flexible weight.
#include <span>

namespace Velmora::Platform::Gui {

struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
  bool operator==(const LayoutSizes&) const = default;
};

// The group's own sizes along the axis it stacks on: sums plus spacing and padding; the
// preferred size is never below the minimum.
LayoutSizes CombineAlongAxis(std::span<const LayoutSizes> children, float spacing, float padding);
// The group's own sizes across its stacking axis: the largest child plus padding.
LayoutSizes CombineAcrossAxis(std::span<const LayoutSizes> children, float padding);

// Sizes of the children along the stacking axis for `available` space (padding taken out).
// Writes one size per child; returns the space the children and spacing take.
float DistributeAlongAxis(std::span<const LayoutSizes> children, float available, float spacing,
                          std::span<float> sizes);

// A child's size across the stacking axis: at least its minimum, the whole space when it is
// flexible, else at most its preferred size.
float SizeAcrossAxis(const LayoutSizes& child, float available);

// Where content of `used` size starts in `available` space for an alignment 0 (start),
// 0.5 (centre) or 1 (end).
inline float AlignedStart(float available, float used, float alignment) {
  return (available - used) * alignment;
}

}  // namespace Velmora::Platform::Gui

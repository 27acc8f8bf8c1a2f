/*
 * Works in both directions on a group's sizes: it folds the children's sizes into the group's own,
 * and splits a given space back into child sizes. DistributeAlongAxis calls CombineAlongAxis with
 * zero padding, so measuring and placing count gaps and weights alike. The functions keep no
 * state, and `sizes` must have room for one entry per child.
 */
#include "Platform/Gui/LayoutMath.h"

#include <algorithm>

namespace Velmora::Platform::Gui {

LayoutSizes CombineAlongAxis(std::span<const LayoutSizes> children, float spacing, float padding) {
  LayoutSizes total{padding, padding, 0};
  for (size_t i = 0; i < children.size(); ++i) {
    const float gap = i == 0 ? 0 : spacing;
    total.min += children[i].min + gap;
    total.preferred += std::max(children[i].preferred, children[i].min) + gap;
    total.flexible += children[i].flexible;
  }
  total.preferred = std::max(total.preferred, total.min);
  return total;
}

LayoutSizes CombineAcrossAxis(std::span<const LayoutSizes> children, float padding) {
  LayoutSizes total{};
  for (const LayoutSizes& c : children) {
    total.min = std::max(total.min, c.min);
    total.preferred = std::max(total.preferred, std::max(c.preferred, c.min));
    total.flexible = std::max(total.flexible, c.flexible);
  }
  total.min += padding;
  total.preferred += padding;
  return total;
}

float DistributeAlongAxis(std::span<const LayoutSizes> children, float available, float spacing,
                          std::span<float> sizes) {
  const LayoutSizes total = CombineAlongAxis(children, spacing, 0);
  // How far from the minimums towards the preferred sizes the space reaches.
  float towardsPreferred = 1;
  // Children of 10 to 30 and 20 to 20 with spacing 5 total 35 to 55. A space of 45 gives 0.5, so
  // both become 20. The test also avoids dividing by zero.
  if (total.preferred > total.min)
    towardsPreferred = std::clamp((available - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  const float perFlexible =
      total.flexible > 0 && available > total.preferred ? (available - total.preferred) / total.flexible : 0;
  float used = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    const LayoutSizes& c = children[i];
    const float preferred = std::max(c.preferred, c.min);
    // Below the total minimum both factors are 0, so the children keep their minimums and the
    // returned length exceeds `available`.
    sizes[i] = c.min + (preferred - c.min) * towardsPreferred + c.flexible * perFlexible;
    used += sizes[i] + (i == 0 ? 0 : spacing);
  }
  return used;
}

float SizeAcrossAxis(const LayoutSizes& child, float available) {
  const float upper = child.flexible > 0 ? available : std::max(child.preferred, child.min);
  return std::max(child.min, std::min(available, upper));
}

}  // namespace Velmora::Platform::Gui

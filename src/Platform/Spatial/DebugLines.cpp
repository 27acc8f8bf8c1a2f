/*
 * Stamps each line with an end time in unscaled time and drops outdated lines on both drawing and
 * reading, so they do not pile up when nobody reads them.
 */
#include "Platform/Spatial/DebugLines.h"

#include <algorithm>

#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

void DebugLines::DrawLine(glm::vec3 start, glm::vec3 end, glm::vec4 colour, float duration) {
  Expire();
  lines_.push_back({start, end, colour, world_->Time().unscaledTime + std::max(0.0f, duration)});
}

const std::vector<DebugLine>& DebugLines::Lines() {
  Expire();
  return lines_;
}

void DebugLines::Expire() {
  const double now = world_->Time().unscaledTime;
  // Strictly less, so a line of duration 0 survives while the time is unchanged.
  std::erase_if(lines_, [now](const DebugLine& line) { return line.until < now; });
}

}  // namespace Velmora::Platform

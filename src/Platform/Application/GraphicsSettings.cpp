#include "Platform/Application/GraphicsSettings.h"

#include <algorithm>

namespace Velmora::Platform {

void GraphicsSettings::SetQualityLevel(int index) {
  qualityLevel_ = std::clamp(index, 0, QualityLevelCount - 1);
}

void GraphicsSettings::SetRenderScale(float scale) {
  // NaN falls to the smallest scale rather than through the clamp.
  renderScale_ = scale >= MinRenderScale ? std::min(scale, 1.0f) : MinRenderScale;
}

}  // namespace Velmora::Platform

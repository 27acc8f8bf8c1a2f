#include "Platform/Application/GraphicsSettings.h"

#include <algorithm>

namespace Velmora::Platform {

void GraphicsSettings::SetQualityLevel(int index) {
  qualityLevel_ = std::clamp(index, 0, QualityLevelCount - 1);
}

}  // namespace Velmora::Platform

/*
 * Turns the screen's size or density into a canvas scale factor, with 1 as the fallback where a
 * size or the sprite density is not positive.
 */
#include "Platform/Gui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform::Gui {

float CanvasScaler::ComputeScaleFactor(const ScreenInfo& screen) const {
  switch (scaleMode_) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor_;
    case ScaleMode::ScaleWithScreenSize: {
      // A zero size would divide by zero here or reach the logarithm below.
      if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.width <= 0 ||
          screen.height <= 0)
        return 1;
      const float rx = screen.width / referenceResolution_.x, ry = screen.height / referenceResolution_.y;
      switch (matchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
          // Blending logarithms lets opposite ratios cancel: rx 2 and ry 0.5 at match 0.5 give
          // logs 1 and -1, so a factor of 1, where a plain average gives 1.25.
          return std::exp2(std::log2(rx) + (std::log2(ry) - std::log2(rx)) * match);
        }
        case ScreenMatchMode::Expand:
          return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
          return std::max(rx, ry);
      }
      return 1;
    }
    case ScaleMode::ConstantPhysicalSize: {
      const float dpi = screen.dpi > 0 ? screen.dpi : fallbackScreenDpi_;
      return defaultSpriteDpi_ > 0 ? dpi / defaultSpriteDpi_ : 1;
    }
  }
  return 1;
}

}  // namespace Velmora::Platform::Gui

#pragma once
// Sets its canvas's scale factor from the screen each frame: a constant factor, a factor that
// fits a reference resolution to the screen, or one from the screen's pixel density.
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform {
struct ScreenInfo;
}

namespace Velmora::Platform::Gui {

class CanvasScaler : public UIBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  ScreenMatchMode MatchMode() const { return matchMode_; }
  void SetMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
  // 0 matches the width, 1 the height, between them a blend on a log scale.
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
  float FallbackScreenDpi() const { return fallbackScreenDpi_; }
  void SetFallbackScreenDpi(float dpi) { fallbackScreenDpi_ = dpi; }
  float DefaultSpriteDpi() const { return defaultSpriteDpi_; }
  void SetDefaultSpriteDpi(float dpi) { defaultSpriteDpi_ = dpi; }

  float ComputeScaleFactor(const ScreenInfo& screen) const;

 private:
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float fallbackScreenDpi_ = 96;
  float defaultSpriteDpi_ = 96;
};

}  // namespace Velmora::Platform::Gui

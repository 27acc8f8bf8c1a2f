#pragma once
// Controllers of an object's own rectangle: a content size fitter sizes it to what its
// components report (minimum or preferred size); an aspect ratio fitter keeps its width to
// height ratio, from either side or by fitting in or covering its parent.
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform::Gui {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void SetDirty();

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 private:
  void Fit(int axis);
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  AspectMode GetAspectMode() const { return mode_; }
  void SetAspectMode(AspectMode mode);
  // Width divided by height.
  float AspectRatio() const { return aspectRatio_; }
  void SetAspectRatio(float ratio);

  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}
  // Sizes the rectangle now.
  void UpdateRect();
  void SetDirty() { UpdateRect(); }

 protected:
  void OnEnable() override { UpdateRect(); }
  void OnRectTransformDimensionsChange() override { UpdateRect(); }

 private:
  AspectMode mode_ = AspectMode::None;
  float aspectRatio_ = 1;
  bool updating_ = false;
};

}  // namespace Velmora::Platform::Gui

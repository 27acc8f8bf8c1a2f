/*
 * Resizes an object's own rectangle in two ways. The content size fitter only marks the layout for
 * rebuild when a setting changes and does its sizing later, one axis at a time, through the layout
 * callbacks. The aspect ratio fitter skips that queue and resizes at once on each change.
 */
#include "Platform/Gui/Fitters.h"

#include <algorithm>

#include "Platform/Gui/LayoutElement.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {

void LayoutElement::SetDirty() {
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  fit_[0] = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  fit_[1] = mode;
  SetDirty();
}

void ContentSizeFitter::SetDirty() {
  if (!IsActiveAndEnabled()) return;
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::Fit(int axis) {
  RectTransform* rect = GetRectTransform();
  // An unconstrained axis keeps the size it has; axis 0 is horizontal and 1 vertical, as in fit_.
  if (rect == nullptr || fit_[axis] == FitMode::Unconstrained) return;
  const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                    : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
  mode_ = mode;
  UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  // The floor keeps the ratio above zero, because UpdateRect divides by it.
  aspectRatio_ = std::max(0.001f, ratio);
  UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
  RectTransform* rect = GetRectTransform();
  // Resizing below can report a dimension change, whose handler calls this method again; updating_
  // turns that nested call away, so it must be cleared on the way out.
  if (rect == nullptr || !IsActiveAndEnabled() || updating_) return;
  updating_ = true;
  using Axis = RectTransform::Axis;
  switch (mode_) {
    case AspectMode::None:
      break;
    case AspectMode::WidthControlsHeight:
      rect->SetSizeWithCurrentAnchors(Axis::Vertical, rect->GetRect().width / aspectRatio_);
      break;
    case AspectMode::HeightControlsWidth:
      rect->SetSizeWithCurrentAnchors(Axis::Horizontal, rect->GetRect().height * aspectRatio_);
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      const Vector2 parent = rect->ParentRect().Size();
      if (parent.x <= 0 || parent.y <= 0) break;
      Vector2 size{parent.x, parent.x / aspectRatio_};
      const bool tooTall = size.y > parent.y;
      // The first try takes the parent's full width. For ratio 1 in a 200 by 100 parent that is
      // 200 by 200, too tall: fitting switches to 100 by 100, while enveloping keeps 200 by 200.
      if (mode_ == AspectMode::FitInParent ? tooTall : !tooTall) size = {parent.y * aspectRatio_, parent.y};
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({1, 1});
      rect->SetAnchoredPosition({0, 0});
      // With the anchors on the parent's corners, the size is given as a difference from the
      // parent: 100 by 100 in 200 by 100 is (-100, 0).
      rect->SetSizeDelta(size - parent);
      break;
    }
  }
  updating_ = false;
}

}  // namespace Velmora::Platform::Gui

#pragma once
// The root of a tree of UI elements that draws as one. A root canvas in screen space covers the
// screen: its rectangle is the screen's size divided by the scale factor, so one of its units is
// scaleFactor pixels, and its world space is the screen's pixels (origin at the lower left).
// Canvases draw and take pointer hits by sorting order, higher in front; a nested canvas joins
// its parent's order unless it overrides the sorting.
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform {
class Camera;
}

namespace Velmora::Platform::Gui {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UIBehaviour {
 public:
  CanvasRenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  // Through a camera, the canvas stands planeDistance in front of it; the camera draws it, and
  // pointer positions still map to the canvas by screen pixels.
  Camera* WorldCamera() const { return worldCamera_; }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // Pixels per canvas unit; a canvas scaler on the object sets it each frame.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  // The nearest enabled canvas above this one; none for a root canvas.
  Canvas* ParentCanvas() const;
  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  Canvas* RootCanvas();
  // Whether it sorts on its own: a root, or a nested canvas that overrides the sorting.
  bool SortsOnItsOwn() const { return overrideSorting_ || IsRootCanvas(); }
  // The sorting order it draws with: its own, or its parent canvas's when it joins it.
  int EffectiveSortingOrder() const;
  // Order of enabling among canvases, for a stable order between equal sorting orders.
  uint64_t EnableSerial() const { return enableSerial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  Camera* worldCamera_ = nullptr;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  uint64_t enableSerial_ = 0;
};

}  // namespace Velmora::Platform::Gui

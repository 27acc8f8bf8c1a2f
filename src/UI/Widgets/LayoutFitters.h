#pragma once
// Components that adapt screens to the device: an aspect-ratio fitter clamped to a range of
// screen shapes, a layout element that ties one side to the other, a scaler that fits content
// designed at a reference size into its parent, a stretcher to the screen's safe area, a grid
// add-on that sizes the cells to fill the grid, and an image that shears its mesh.
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Fitters.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform::Gui {
class Canvas;
}

namespace Velmora::UI {

class AspectRatioAutoFitter : public Platform::Gui::UIBehaviour {
 public:
  float minRatio = 0.75f;
  float maxRatio = 0.4615385f;  // 9 : 19.5
  void SetFitter(Platform::Gui::AspectRatioFitter* fitter) { myFitter_.Set(fitter); }
  // The fitter's ratio becomes the screen's, clamped: min(maxRatio, max(minRatio, w / h)).
  void Apply();

 protected:
  void Start() override { Apply(); }
  void OnRectTransformDimensionsChange() override { Apply(); }
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(myFitter_); }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::AspectRatioFitter> myFitter_;
};

class AspectRatioLayoutElement : public Platform::Gui::UIBehaviour, public Platform::Gui::ILayoutElement {
 public:
  enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2 };

  AspectMode aspectMode() const { return aspectMode_; }
  void SetAspectMode(AspectMode mode);
  float aspectRatio() const { return aspectRatio_; }
  void SetAspectRatio(float ratio);
  int layoutPriority() const { return layoutPriority_; }
  void SetLayoutPriority(int priority);

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override;
  float PreferredWidth() const override { return 0.0f; }
  float FlexibleWidth() const override { return -1.0f; }
  float MinHeight() const override;
  float PreferredHeight() const override { return 0.0f; }
  float FlexibleHeight() const override { return -1.0f; }
  int LayoutPriority() const override { return layoutPriority_; }

  // Marks the own rectangle for rebuild: at once, or a frame later during a rebuild.
  void SetDirty();
  // How many times the rectangle was marked (a waiting mark counts once it is made).
  int DirtyMarks() const { return dirtyMarks_; }

 protected:
  void Update() override;
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 private:
  void Mark();

  AspectMode aspectMode_ = AspectMode::None;
  float aspectRatio_ = 1.0f;
  int layoutPriority_ = 1;
  bool markNextFrame_ = false;
  int dirtyMarks_ = 0;
};

class UIScaler : public Platform::Gui::UIBehaviour {
 public:
  Platform::Gui::Vector2 referenceSize{2208.0f, 1242.0f};
  // 0 stretches each axis by its own ratio, 1 scales uniformly by the smaller, 2 by the larger.
  int screenMatchMode = 0;

  void UpdateScale();

 protected:
  void OnEnable() override { UpdateScale(); }
  void Update() override { UpdateScale(); }
};

class SafeAreaAdjuster : public Platform::Gui::UIBehaviour {
 public:
  bool inverse = false;
  Platform::Gui::RectTransform* Target() const;
  void SetTarget(Platform::Gui::RectTransform* target) { target_.Set(target); }
  // Stretches the target over the safe area of the screen, measured in its canvas's units.
  void ApplySafeArea();
  static Platform::Gui::Canvas* GetCanvas(const Platform::Transform& transform);
  static Platform::Gui::Canvas* GetTopmostCanvas(const Platform::Component& component);

 protected:
  void Awake() override { ApplySafeArea(); }
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(target_); }

 private:
  mutable Platform::Gui::ComponentRef<Platform::Gui::RectTransform> target_;
};

class GridLayoutGroupExtension : public Platform::Gui::UIBehaviour, public Platform::Gui::ILayoutElement {
 public:
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override;
  float PreferredWidth() const override { return -1.0f; }
  float FlexibleWidth() const override { return -1.0f; }
  float MinHeight() const override;
  float PreferredHeight() const override { return -1.0f; }
  float FlexibleHeight() const override { return -1.0f; }
  int LayoutPriority() const override;

 protected:
  void OnRectTransformDimensionsChange() override;

 private:
  Platform::Gui::GridLayoutGroup* Grid() const;
};

class SkewedImage : public Platform::Gui::Image {
 public:
  // Horizontal and vertical shear, in the rectangle's units at its far edge.
  Platform::Gui::Vector2 Skew{0.0f, 0.0f};

 protected:
  void OnPopulateMesh(Platform::Gui::UIMesh& mesh) override;
};

}  // namespace Velmora::UI

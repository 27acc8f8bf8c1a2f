#pragma once
// A graphic that draws a sprite: stretched over its rectangle, nine-sliced (corners kept, edges
// and centre stretched), tiled, or filled part-way (along an axis or around a centre, by the
// fill amount). Without a sprite it draws its colour over the rectangle.
#include <memory>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Layout.h"

namespace Velmora::Platform::Gui {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins by method: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90
  // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 and Radial360 Bottom 0,
  // Left 1, Top 2, Right 3.
  enum class Origin { First = 0, Second = 1, Third = 2, Fourth = 3 };

  const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  const std::shared_ptr<const Sprite>& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::shared_ptr<const Sprite> sprite);
  // The override sprite when there is one, else the sprite.
  const Sprite* ActiveSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }

  Type GetType() const { return type_; }
  void SetType(Type type);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  // 0 to 1.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value);
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool value);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value);
  float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float value);
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  const Texture* MainTexture() const override;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override;
  float FlexibleHeight() const override { return -1; }
  int LayoutPriority() const override { return 0; }

  // Canvas units per sprite pixel are pixelsPerUnit / this.
  static constexpr float ReferencePixelsPerUnit = 100;

 protected:
  void OnPopulateMesh(UIMesh& mesh) override;

 private:
  Rect DrawingRect(const Rect& rect) const;
  void AddSliced(UIMesh& mesh, const Rect& rect) const;
  void AddFilled(UIMesh& mesh, const Rect& rect) const;
  float UnitsPerPixel() const;

  std::shared_ptr<const Sprite> sprite_;
  std::shared_ptr<const Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float pixelsPerUnitMultiplier_ = 1;
};

// A graphic that draws a texture (a loaded one or a camera's render target) over its
// rectangle, through a rectangle of texture coordinates.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<const Texture> texture);
  Rect UvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv);
  void SetNativeSize();

  const Texture* MainTexture() const override { return texture_.get(); }

 protected:
  void OnPopulateMesh(UIMesh& mesh) override;

 private:
  std::shared_ptr<const Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Velmora::Platform::Gui

#pragma once
// A slider whose handle runs along an arc of the ellipse inscribed in the handle's parent: its
// value maps linearly onto an angle between a start and an end angle (degrees from the parent's
// up direction, counter-clockwise positive), presses and drags turn into angles, and only a band
// of the handle's height around the arc takes pointer input.
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Selectable.h"
#include "Platform/Gui/UIEvent.h"

namespace Velmora::UI {

class ArcSlider : public Platform::Gui::Selectable,
                  public Platform::IDragHandler,
                  public Platform::IInitializePotentialDragHandler,
                  public Platform::Gui::ICanvasRaycastFilter {
 public:
  using ArcSliderEvent = Platform::Gui::UIEvent<float>;

  Platform::Gui::RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetHandleRect(Platform::Gui::RectTransform* rect);
  float startAngle() const { return startAngle_; }
  void SetStartAngle(float degrees);
  float endAngle() const { return endAngle_; }
  void SetEndAngle(float degrees);
  float minValue() const { return minValue_; }
  void SetMinValue(float value);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  float value() const;
  void SetValue(float input) { Set(input, true); }
  float angle() const;
  void SetAngle(float degrees);
  ArcSliderEvent& onValueChanged() { return onValueChanged_; }

  void Set(float input) { Set(input, true); }
  virtual void Set(float input, bool sendCallback);

  float ClampValue(float input) const;
  static float NormalizeAngle(float degrees);
  float ClampAngle(float degrees) const;
  // The ellipse's point in the direction of `degrees`, in the container's local space.
  Platform::Gui::Vector2 GetHandlePosition(float degrees) const;
  void UpdateCachedReferences();
  void UpdateVisuals();
  void UpdateDrag(const Platform::PointerEventData& eventData);
  bool MayDrag(const Platform::PointerEventData& eventData) const;

  void OnPointerDown(Platform::PointerEventData& eventData) override;
  void OnDrag(Platform::PointerEventData& eventData) override;
  void OnInitializePotentialDrag(Platform::PointerEventData& eventData) override;
  bool IsRaycastLocationValid(Platform::Gui::Vector2 screenPoint,
                              const Platform::Camera* eventCamera) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> handleRect_;
  float startAngle_ = 0.0f;
  float endAngle_ = 360.0f;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 1.0f;
  ArcSliderEvent onValueChanged_;
  Platform::NotCopied<Platform::Gui::ComponentRef<Platform::Gui::RectTransform>> handleContainerRect_;
  Platform::NotCopied<Platform::Gui::Vector2> offset_;
};

}  // namespace Velmora::UI

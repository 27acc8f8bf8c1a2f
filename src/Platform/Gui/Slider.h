#pragma once
// A control that picks a value between a minimum and a maximum by dragging along its track.
// The fill rectangle grows from the start of the track to the value, and the handle sits at
// the value; a press on the track jumps there, a press on the handle keeps the grab point.
#include <memory>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Selectable.h"
#include "Platform/Gui/UIEvent.h"

namespace Velmora::Platform::Gui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  RectTransform* FillRect() const;
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const;
  void SetHandleRect(RectTransform* rect);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  float MinValue() const { return minValue_; }
  void SetMinValue(float value);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  // Whole numbers: values round to the nearest whole number, halves to the even one.
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  float Value() const;
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0 at the minimum, 1 at the maximum (0 when they are equal).
  float NormalizedValue() const;
  void SetNormalizedValue(float value);

  UIEvent<float> OnValueChanged;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override;
  void ForEachRef(const RefVisitor& visit) override;

 private:
  void Set(float value, bool sendCallback);
  float ClampValue(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool MayDrag(const PointerEventData& eventData) const;
  int Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  }
  bool ReverseValue() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }
  // The rectangle a press is measured against: the handle's container, else the fill's.
  RectTransform* ClickRect() const;

  ComponentRef<RectTransform> fillRect_;
  ComponentRef<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  NotCopied<Vector2> offset_;
};

}  // namespace Velmora::Platform::Gui

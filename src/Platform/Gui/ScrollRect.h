#pragma once
// A scroll view: its content rectangle moves inside the viewport by drags and the scroll wheel.
// Elastic movement lets the content be pulled past its bounds and springs it back; clamped
// movement stops it at them; with inertia a released drag keeps going and slows down. The
// normalised position is 0 at the content's lower (left) edge and 1 at its upper (right) edge.
#include <memory>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Gui/UIEvent.h"
#include "Platform/Input/EventHandlers.h"

namespace Velmora::Platform::Gui {

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* Content() const;
  void SetContent(RectTransform* content);
  // The visible area; the scroll view's own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  // Seconds the content takes to spring back.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float value) { elasticity_ = value; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  // Share of the speed kept after a second.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float value) { decelerationRate_ = value; }
  float ScrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool IsDragging() const { return dragging_; }

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  void SetNormalizedPosition(float value, int axis);

  // The normalised position that brings the point `itemPivot` of `item` (0.5, 0.5 its centre)
  // onto the point `viewPivot` of the viewport, each axis clamped into 0 to 1.
  Vector2 NormalizedPositionToShow(const RectTransform& item, Vector2 itemPivot, Vector2 viewPivot) const;

  // The content's bounds and the viewport's, in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  UIEvent<Vector2> OnValueChanged;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  void ForEachRef(const RefVisitor& visit) override;

 private:
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  Vector2 LocalPoint(const PointerEventData& eventData) const;
  void NotifyIfMoved();

  ComponentRef<RectTransform> content_;
  ComponentRef<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;
  NotCopied<Vector2> velocity_;
  NotCopied<bool> dragging_;
  NotCopied<Vector2> pointerStart_;
  NotCopied<Vector2> contentStart_;
  NotCopied<Vector2> previousPosition_;
  NotCopied<Rect> previousContentBounds_;
  NotCopied<Rect> previousViewBounds_;
};

}  // namespace Velmora::Platform::Gui

#pragma once
// Reports one-finger drags and two-finger pinches through two actions, and hands presses and
// clicks on to the object right behind it, unless a drag came in between.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>

#include "Platform/Input/EventHandlers.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Grillhaus {

class DragAndPinchHandler : public Velmora::Platform::Component,
                            public Velmora::Platform::IDragHandler,
                            public Velmora::Platform::IDropHandler,
                            public Velmora::Platform::IPointerDownHandler,
                            public Velmora::Platform::IPointerUpHandler,
                            public Velmora::Platform::IPointerClickHandler,
                            public Velmora::Platform::IScrollHandler {
 public:
  static constexpr float ScrollPinchScale = 0.1f;

  // The drag's movement in screen units; the pinch factor (fingers apart give less than 0).
  std::function<void(glm::vec2)> OnDragAction;
  std::function<void(float)> OnPinchAction;

  void OnPointerDown(Velmora::Platform::PointerEventData& eventData) override;
  void OnDrag(Velmora::Platform::PointerEventData& eventData) override;
  void OnPointerUp(Velmora::Platform::PointerEventData& eventData) override;
  void OnPointerClick(Velmora::Platform::PointerEventData& eventData) override;
  void OnScroll(Velmora::Platform::PointerEventData& eventData) override;
  void OnDrop(Velmora::Platform::PointerEventData& /*eventData*/) override {}

  Velmora::Platform::SceneObject* NextTarget() const;
  float ScaleFactor() const { return scaleFactor_; }
  bool Dragged() const { return dragged_; }

 private:
  float TouchDistance() const;
  int PointerCount() const;

  std::weak_ptr<Velmora::Platform::SceneObject> nextTarget_;
  float startDistance_ = 0.0f;
  float scaleFactor_ = 0.0f;
  bool dragged_ = false;
};

}  // namespace Velmora::Grillhaus

#pragma once
// Scales a UI element with a two-pointer pinch, between a smallest and a largest scale. It
// listens on an event trigger for presses, releases and drags.
#include <glm/vec3.hpp>
#include <vector>

#include "Platform/Input/PointerEventData.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class EventTrigger;
class Transform;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class PinchZoom : public Velmora::Platform::Component {
 public:
  // Set when the scene is authored.
  Velmora::Platform::EventTrigger* eventTrigger = nullptr;
  Velmora::Platform::Transform* target = nullptr;
  float minScale = 0.5f;
  float maxScale = 2.0f;
  // A mouse stands in for two fingers: each press is a new pointer, and the second release clears both.
  bool testMultiTouchInEditor = false;

  const std::vector<Velmora::Platform::PointerEventData>& Pointers() const { return pointers_; }

 protected:
  void Awake() override;
  void OnDestroy() override { disposables_.Dispose(); }

 private:
  void PointerDown(const Velmora::Platform::PointerEventData& eventData);
  void PointerUp(const Velmora::Platform::PointerEventData& eventData);
  void Drag(const Velmora::Platform::PointerEventData& eventData);

  Velmora::Platform::CompositeDisposable disposables_;
  std::vector<Velmora::Platform::PointerEventData> pointers_;
  float startDistance_ = 0.0f;
  glm::vec3 startScale_{1.0f};
};

}  // namespace Velmora::Grillhaus

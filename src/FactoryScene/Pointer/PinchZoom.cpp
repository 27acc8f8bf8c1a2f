/*
 * Scales a target transform by how far two pointers have spread since the second one was pressed.
 * Awake adds three entries to the event trigger and routes them to the press, release and drag
 * handlers. Presses and releases maintain pointers_, and the press that makes it two stores the
 * starting distance and scale that every later drag is measured against.
 */
#include "FactoryScene/Pointer/PinchZoom.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "Platform/Input/EventTriggers.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Util/LogUtil.h"

namespace Velmora::Grillhaus {

using Velmora::Platform::EventTriggerType;
using Velmora::Platform::PointerEventData;

void PinchZoom::Awake() {
  if (eventTrigger == nullptr) return;
  auto& entries = eventTrigger->triggers;
  // Entries already on the trigger stay in front, so the new ones are found at first, first + 1
  // and first + 2, in the order of the type list below.
  const size_t first = entries.size();
  for (EventTriggerType type :
       {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::Drag}) {
    entries.emplace_back();
    entries.back().eventID = type;
  }
  // Subscribed once the list has stopped growing.
  disposables_.Add(
      entries[first].callback.AsObservable().Subscribe([this](const auto& e) { PointerDown(e); }));
  disposables_.Add(
      entries[first + 1].callback.AsObservable().Subscribe([this](const auto& e) { PointerUp(e); }));
  disposables_.Add(entries[first + 2].callback.AsObservable().Subscribe([this](const auto& e) { Drag(e); }));
}

void PinchZoom::PointerDown(const PointerEventData& eventData) {
  PointerEventData recorded = eventData;
  if (testMultiTouchInEditor) {
    recorded = PointerEventData();
    recorded.position = eventData.position;
    // Test presses are numbered by how many are held, so the first gets id 0 and the second id 1.
    recorded.pointerId = static_cast<int>(pointers_.size());
  }
  pointers_.push_back(recorded);
  Velmora::Platform::LogUtil::Log("OnPointerDown");
  if (pointers_.size() == 2 && target != nullptr) {
    startDistance_ = glm::distance(pointers_[0].position, pointers_[1].position);
    startScale_ = target->LocalScale();
  }
}

void PinchZoom::PointerUp(const PointerEventData& eventData) {
  if (!testMultiTouchInEditor) {
    std::erase_if(pointers_, [&](const PointerEventData& p) { return p.pointerId == eventData.pointerId; });
    return;
  }
  // In test mode the first release keeps its pointer, so that the next press can become the second
  // finger.
  if (pointers_.size() == 2) {
    pointers_.clear();
    Velmora::Platform::LogUtil::Log("Clear");
  }
}

void PinchZoom::Drag(const PointerEventData& eventData) {
  if (pointers_.size() != 2 || target == nullptr) return;
  Velmora::Platform::LogUtil::Log("OnDrag");
  // Two pointers pressed on one spot give no spread to compare with.
  if (startDistance_ <= 0.0f) return;
  // The ratio applies to the scale stored at the start, so repeated drags do not compound. Pressed
  // 100 apart and now 150 apart gives 1.5; from scale 1 that is 1.5, while 300 apart gives 3,
  // which the default maxScale cuts to 2.
  const float ratio = glm::distance(pointers_[0].position, eventData.position) / startDistance_;
  const glm::vec3 scaled = ratio * startScale_;
  target->SetLocalScale({std::clamp(scaled.x, minScale, maxScale), std::clamp(scaled.y, minScale, maxScale),
                         std::clamp(scaled.z, minScale, maxScale)});
}

}  // namespace Velmora::Grillhaus

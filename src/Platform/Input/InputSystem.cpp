/*
 * Keeps the input state that can be polled (keys, mouse buttons, touches, scroll) and passes
 * pointers on, first to the event system and then, in Gestures mode, to the enabled recognisers.
 * BeginFrame has to run once a frame before new input arrives, as it clears what lasts a single
 * frame. A press is recorded before its receivers run and a release after them, so polling from
 * inside a receiver finds the pointer held in both cases.
 */
#include "Platform/Input/InputSystem.h"

#include <algorithm>

#include "Platform/Core/Exceptions.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Input/Gestures.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

EventSystem& InputSystem::Events() const { return world_->Service<EventSystem>(); }

void InputSystem::SetMode(InputMode mode) {
  if (mode == mode_) return;
  // Pointers half-way through a gesture must not finish it in the other mode.
  for (size_t i = 0; i < gestures_.size(); ++i) gestures_[i]->Cancel();
  mode_ = mode;
}

void InputSystem::BeginFrame() {
  for (Button& k : keys_) k.down = k.up = false;
  for (Button& m : mouse_) m.down = m.up = false;
  scroll_ = glm::vec2(0.0f);
  for (Touch& t : touches_) t.deltaPosition = glm::vec2(0.0f);
}

void InputSystem::ToGestures(Phase phase, int pointerId, glm::vec2 position) {
  if (mode_ != InputMode::Gestures) return;
  const size_t count = gestures_.size();
  // A recogniser's subscribers may enable or disable others, which changes the list. One added now
  // waits for the next event, and the second test keeps the index in range if the list shrinks.
  for (size_t i = 0; i < count && i < gestures_.size(); ++i) {
    GestureRecognizer* g = gestures_[i];
    if (phase == Phase::Down)
      g->Pressed(pointerId, position);
    else if (phase == Phase::Move)
      g->Moved(pointerId, position);
    else
      g->Released(pointerId, position);
  }
}

void InputSystem::PointerDown(int pointerId, glm::vec2 position, PointerButton button) {
  if (pointerId == MouseId) {
    Button& b = mouse_[static_cast<int>(button)];
    b.held = b.down = true;
    mousePosition_ = position;
  } else {
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == pointerId; });
    // A repeated down for a finger already listed adds no second touch.
    if (found == touches_.end()) touches_.push_back({pointerId, position, glm::vec2(0.0f)});
  }
  Events().PointerDown(pointerId, position, button);
  ToGestures(Phase::Down, pointerId, position);
}

void InputSystem::PointerMove(int pointerId, glm::vec2 position) {
  if (pointerId == MouseId) {
    mousePosition_ = position;
  } else {
    for (Touch& t : touches_)
      if (t.fingerId == pointerId) {
        // Summed, since several moves can arrive in one frame: steps of (2, 0) and (3, 0) give (5,
        // 0).
        t.deltaPosition += position - t.position;
        t.position = position;
      }
  }
  Events().PointerMove(pointerId, position);
  ToGestures(Phase::Move, pointerId, position);
}

void InputSystem::PointerUp(int pointerId, glm::vec2 position, PointerButton button) {
  Events().PointerUp(pointerId, position, button);
  ToGestures(Phase::Up, pointerId, position);
  // The lifted touch still counts while its handlers run, as on a phone.
  if (pointerId == MouseId) {
    Button& b = mouse_[static_cast<int>(button)];
    b.held = false;
    b.up = true;
    mousePosition_ = position;
  } else {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [&](const Touch& t) { return t.fingerId == pointerId; }),
                   touches_.end());
  }
}

void InputSystem::Scroll(glm::vec2 position, glm::vec2 delta) {
  scroll_ += delta;
  mousePosition_ = position;
  Events().Scroll(position, delta);
}

void InputSystem::KeyDown(KeyCode key) {
  Button& k = keys_[Index(key)];
  // Repeated downs of a held key set no new edge. A key pressed and released within one frame has
  // both down and up set.
  if (!k.held) k.down = true;
  k.held = true;
}

void InputSystem::KeyUp(KeyCode key) {
  Button& k = keys_[Index(key)];
  if (k.held) k.up = true;
  k.held = false;
}

// The touch loop ends because PointerUp removes the touch it is given. Each pointer goes up at its
// last position, with receivers run as in a real release.
void InputSystem::ReleaseAll() {
  while (!touches_.empty()) PointerUp(touches_.back().fingerId, touches_.back().position);
  for (int b = 0; b < 3; ++b)
    if (mouse_[b].held) PointerUp(MouseId, mousePosition_, static_cast<PointerButton>(b));
  for (size_t k = 0; k < static_cast<size_t>(KeyCode::Count); ++k)
    if (keys_[k].held) KeyUp(static_cast<KeyCode>(k));
}

// The reference points into touches_, so it must not be kept past the next pointer down or up.
const Touch& InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount())
    throw ArgumentOutOfRangeException("Touch " + std::to_string(index) + " of " +
                                      std::to_string(TouchCount()));
  return touches_[static_cast<size_t>(index)];
}

}  // namespace Velmora::Platform

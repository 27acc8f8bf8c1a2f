/*
 * Recognisers turn the pointer calls they get from the input system into Tapped and Transformed
 * events. They are in its list only while enabled, and leaving it cancels whatever was under way.
 * TapGesture follows one pointer and decides at its release; ScreenTransformGesture follows up to
 * MaxPointers and compares each move with the last measured centre and spread.
 */
#include "Platform/Input/Gestures.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "Platform/Input/InputSystem.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

void GestureRecognizer::OnEnable() { World().Service<InputSystem>().gestures_.push_back(this); }

void GestureRecognizer::OnDisable() {
  auto& list = World().Service<InputSystem>().gestures_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  Cancel();
}

double GestureRecognizer::Now() const { return World().Time().unscaledTime; }

void TapGesture::Pressed(int pointerId, glm::vec2 position) {
  if (pointer_ != None) {
    spoiled_ = true;  // a second finger makes it no tap
    return;
  }
  pointer_ = pointerId;
  spoiled_ = false;
  pressedAt_ = Now();
  start_ = position;
}

void TapGesture::Moved(int pointerId, glm::vec2 position) {
  // Straying too far ends the tap for good, even if the pointer comes back before it lifts.
  if (pointerId == pointer_ && glm::length(position - start_) > distanceLimit_) pointer_ = None;
}

void TapGesture::Released(int pointerId, glm::vec2 position) {
  if (pointerId != pointer_) return;
  pointer_ = None;
  if (spoiled_ || Now() - pressedAt_ > timeLimit_ || glm::length(position - start_) > distanceLimit_) return;
  position_ = position;
  Tapped.Invoke(*this, TapEventArgs{position});
}

glm::vec2 ScreenTransformGesture::Centre() const {
  glm::vec2 sum(0.0f);
  for (int i = 0; i < count_; ++i) sum += pointers_[i].position;
  return count_ > 0 ? sum / static_cast<float>(count_) : sum;
}

// Mean distance from the centre. Pointers at x 0 and 10 give 5; when the second moves to 20 it is
// 10, so Moved reports a DeltaScale of 2 and a DeltaPosition of 5 along x.
float ScreenTransformGesture::Spread() const {
  if (count_ < 2) return 0.0f;
  const glm::vec2 c = Centre();
  float sum = 0.0f;
  for (int i = 0; i < count_; ++i) sum += glm::length(pointers_[i].position - c);
  return sum / static_cast<float>(count_);
}

// A pointer joining or leaving starts a new measure, so the change is not counted as movement.
void ScreenTransformGesture::Restart() {
  lastCentre_ = Centre();
  lastSpread_ = Spread();
  if (!began_) origin_ = lastCentre_;
}

void ScreenTransformGesture::Cancel() {
  count_ = 0;
  began_ = false;
}

void ScreenTransformGesture::Pressed(int pointerId, glm::vec2 position) {
  if (count_ >= MaxPointers) return;
  pointers_[count_++] = {pointerId, position};
  Restart();
}

void ScreenTransformGesture::Moved(int pointerId, glm::vec2 position) {
  int index = -1;
  for (int i = 0; i < count_; ++i)
    if (pointers_[i].id == pointerId) index = i;
  if (index < 0) return;
  pointers_[index].position = position;
  const glm::vec2 centre = Centre();
  const float spread = Spread();
  // Until the threshold is reached lastCentre_ stays put, so the first event carries the whole
  // movement: with a threshold of 5, a pointer moving 3 pixels and then 3 more reports nothing,
  // then 6.
  if (!began_) {
    const bool moved =
        glm::length(centre - origin_) >= threshold_ || std::abs(spread - lastSpread_) >= threshold_;
    if (!moved) return;
    began_ = true;
  }
  TransformEventArgs args;
  args.NumPointers = count_;
  args.DeltaPosition = centre - lastCentre_;
  args.DeltaScale = count_ >= 2 && lastSpread_ > 0.0f ? spread / lastSpread_ : 1.0f;
  lastCentre_ = centre;
  lastSpread_ = spread;
  Transformed.Invoke(*this, args);
}

void ScreenTransformGesture::Released(int pointerId, glm::vec2) {
  for (int i = 0; i < count_; ++i)
    if (pointers_[i].id == pointerId) {
      // The last pointer fills the gap; their order does not matter to the centre or the spread.
      pointers_[i] = pointers_[--count_];
      break;
    }
  if (count_ == 0) began_ = false;
  Restart();
}

}  // namespace Velmora::Platform

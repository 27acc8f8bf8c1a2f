#pragma once
// Gesture recognisers on scene objects, fed with every pointer by the world's input system in
// Gestures mode. A tap is a press and release within TimeLimit seconds and DistanceLimit pixels;
// a screen transform follows one or more pointers and reports, each time they move, the pointer
// count, the movement of their centre and the change of their spread (1 when unchanged).
#include <array>
#include <glm/vec2.hpp>

#include "Platform/Reactive/Event.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

class GestureRecognizer : public Component {
 public:
  // Forgets the pointers it follows (the app went to the background mid-gesture).
  virtual void Cancel() = 0;

 protected:
  friend class InputSystem;
  void OnEnable() override;
  void OnDisable() override;
  virtual void Pressed(int pointerId, glm::vec2 position) = 0;
  virtual void Moved(int pointerId, glm::vec2 position) = 0;
  virtual void Released(int pointerId, glm::vec2 position) = 0;
  double Now() const;
};

struct TapEventArgs {
  glm::vec2 ScreenPosition{0.0f};
};

class TapGesture : public GestureRecognizer {
 public:
  float TimeLimit() const { return timeLimit_; }
  void SetTimeLimit(float seconds) { timeLimit_ = seconds; }
  float DistanceLimit() const { return distanceLimit_; }
  void SetDistanceLimit(float pixels) { distanceLimit_ = pixels; }
  glm::vec2 ScreenPosition() const { return position_; }
  void Cancel() override { pointer_ = None; }

  NotCopied<Event<const TapGesture&, const TapEventArgs&>> Tapped;

 protected:
  void Pressed(int pointerId, glm::vec2 position) override;
  void Moved(int pointerId, glm::vec2 position) override;
  void Released(int pointerId, glm::vec2 position) override;

 private:
  static constexpr int None = -1000;
  float timeLimit_ = 0.5f;
  float distanceLimit_ = 20.0f;
  NotCopied<int, None> pointer_;
  NotCopied<bool> spoiled_;  // another pointer came down during the press
  NotCopied<double> pressedAt_;
  NotCopied<glm::vec2> start_;
  NotCopied<glm::vec2> position_;
};

struct TransformEventArgs {
  int NumPointers = 0;
  glm::vec2 DeltaPosition{0.0f};
  float DeltaScale = 1.0f;
};

class ScreenTransformGesture : public GestureRecognizer {
 public:
  static constexpr int MaxPointers = 10;

  // Pixels the pointers move before the gesture begins.
  float Threshold() const { return threshold_; }
  void SetThreshold(float pixels) { threshold_ = pixels; }
  int NumPointers() const { return count_; }
  void Cancel() override;

  NotCopied<Event<const ScreenTransformGesture&, const TransformEventArgs&>> Transformed;

 protected:
  void Pressed(int pointerId, glm::vec2 position) override;
  void Moved(int pointerId, glm::vec2 position) override;
  void Released(int pointerId, glm::vec2 position) override;

 private:
  struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};
  };
  glm::vec2 Centre() const;
  float Spread() const;
  void Restart();

  float threshold_ = 5.0f;
  NotCopied<std::array<Pointer, MaxPointers>> pointers_;
  NotCopied<int> count_;
  NotCopied<bool> began_;
  NotCopied<glm::vec2> origin_;
  NotCopied<glm::vec2> lastCentre_;
  NotCopied<float> lastSpread_;
};

}  // namespace Velmora::Platform

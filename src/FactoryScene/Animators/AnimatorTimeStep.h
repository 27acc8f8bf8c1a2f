#pragma once
// Plays a progress animator on real time for as long as time was added to it, wrapping its
// progress round past 1 (a wrapping machine that runs while goods arrive).
#include "Platform/Scene/Component.h"

namespace Velmora::Grillhaus {

class DecoAnimator;

class AnimatorTimeStep : public Platform::Component {
 public:
  DecoAnimator* targetAnimator = nullptr;

  void AddTime(float t) { timeToAdd_ += t; }
  void SetTime(float t);
  // One rendered frame of dt seconds: the target moves on by dt while time is left.
  void Step(float dt);
  float TimeToAdd() const { return timeToAdd_; }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  float timeToAdd_ = 0.0f;
};

}  // namespace Velmora::Grillhaus

#pragma once
// Emits copies of one progress animator at a steady rhythm for as long as time is asked for
// (a conveyor that sends goods off): while there is time, a clone starts every Offset seconds
// and plays its animation once, over one second, then goes back to the pool. The clones are
// made in Setup; playing only moves them between the pool and the running list.
#include <vector>

#include "FactoryScene/Animators/DecoAnimator.h"

namespace Velmora::Grillhaus {

class AnimatorCloner : public DecoAnimator {
 public:
  DecoAnimator* animatorToClone = nullptr;
  int poolSize = 10;
  float Offset = 0.2f;
  // Seconds of the clone's animation that one request already covers.
  float time = 1.0f;
  float Speed = 1.0f;

  AnimatorCloner() = default;
  // A copy has the settings and no clones of its own.
  AnimatorCloner(const AnimatorCloner& other);

  // Resets the clock and tops the idle clones up to poolSize, each a copy of the template under
  // its parent at its world pose and local scale.
  void Setup() override;
  // Keeps emitting until t seconds of animation are covered.
  void SetTime(float t);
  // One rendered frame of dt seconds.
  void Step(float dt);

  int IdleCount() const { return static_cast<int>(animatorPool_.size()); }
  const std::vector<DecoAnimator*>& InUse() const { return animatorInUse_; }
  float TimeToAdd() const { return timeToAdd_; }

 protected:
  // Its owner calls Setup.
  void OnEnable() override {}
  void OnCloned(const Platform::CloneMap& map) override;

 private:
  DecoAnimator* MakeClone();

  std::vector<DecoAnimator*> animatorPool_;
  std::vector<DecoAnimator*> animatorInUse_;
  float timeToAdd_ = 0.0f;
  float playTime_ = 0.0f;
  float lastAddTime_ = -1.0f;
};

}  // namespace Velmora::Grillhaus

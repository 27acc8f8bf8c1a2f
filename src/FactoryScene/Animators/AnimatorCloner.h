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
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  DecoAnimator* MakeClone();

  // A copy has the settings and no clones of its own.
  Platform::NotCopied<std::vector<DecoAnimator*>> animatorPool_;
  Platform::NotCopied<std::vector<DecoAnimator*>> animatorInUse_;
  Platform::NotCopied<float> timeToAdd_;
  Platform::NotCopied<float> playTime_;
  Platform::NotCopied<float, -1> lastAddTime_;
};

}  // namespace Velmora::Grillhaus

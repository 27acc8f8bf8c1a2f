/*
 * Counts down the time left and advances the target by the same dt; when the rest is no longer
 * than a frame, it is dropped without a move.
 */
#include "FactoryScene/Animators/AnimatorTimeStep.h"

#include <algorithm>
#include <cmath>

#include "FactoryScene/Animators/DecoAnimator.h"
#include "Platform/Scene/CloneMap.h"

namespace Velmora::Grillhaus {

void AnimatorTimeStep::SetTime(float t) { timeToAdd_ = std::max(timeToAdd_, t); }

void AnimatorTimeStep::Step(float dt) {
  if (dt < timeToAdd_) {
    timeToAdd_ -= dt;
    if (targetAnimator == nullptr || targetAnimator->IsDestroyed()) return;
    float t = targetAnimator->CurrentTime + dt;
    // 1.05 wraps to 0.05, while exactly 1 is kept.
    if (t > 1.0f) t -= std::floor(t);
    targetAnimator->Interp(t);
  } else {
    timeToAdd_ = 0.0f;
  }
}

void AnimatorTimeStep::ForEachRef(const Platform::RefVisitor& visit) { visit(targetAnimator); }

}  // namespace Velmora::Grillhaus

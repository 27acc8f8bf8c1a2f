#include "FactoryScene/Animators/AnimatorMotionTimeControl.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Scene/CloneMap.h"

namespace Velmora::Grillhaus {

void AnimatorMotionTimeControl::InterpValue(float t) {
  if (targetAnimator != nullptr && !targetAnimator->IsDestroyed()) targetAnimator->SetFloat("progress", t);
}

void AnimatorMotionTimeControl::OnCloned(const Platform::CloneMap& map) {
  targetAnimator = map.Map(targetAnimator);
}

}  // namespace Velmora::Grillhaus

/*
 * Hands the progress, already windowed and clamped by the base class, to the engine animator, and
 * does nothing when that is unset or destroyed.
 */
#include "FactoryScene/Animators/AnimatorMotionTimeControl.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Scene/CloneMap.h"

namespace Velmora::Grillhaus {

void AnimatorMotionTimeControl::InterpValue(float t) {
  if (targetAnimator != nullptr && !targetAnimator->IsDestroyed()) targetAnimator->SetFloat("progress", t);
}

void AnimatorMotionTimeControl::ForEachRef(const Platform::RefVisitor& visit) { visit(targetAnimator); }

}  // namespace Velmora::Grillhaus

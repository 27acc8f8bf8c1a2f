/*
 * Each class turns one progress into one per member and passes it through the member's own Interp,
 * so the member's window and cut-offs still apply.
 */
#include "FactoryScene/Animators/AnimatorSynchronizer.h"

#include <algorithm>

#include "Platform/Scene/CloneMap.h"

namespace Velmora::Grillhaus {

void AnimatorSynchronizer::InterpValue(float t) {
  for (DecoAnimator* animator : Animators)
    if (animator != nullptr) animator->Interp(t);
}

void AnimatorSynchronizer::ForEachRef(const Platform::RefVisitor& visit) { visit(Animators); }

void AnimatorSequence::InterpValue(float t) {
  const float n = static_cast<float>(Animators.size());
  for (std::size_t i = 0; i < Animators.size(); ++i) {
    // With four members, t = 0.6 gives 2.4, 1.4, 0.4 and -0.6, clamped to 1, 1, 0.4 and 0.
    const float at = n * t - static_cast<float>(i);
    if (Animators[i] == nullptr || (!updateAll && at <= 0.0f)) continue;
    Animators[i]->Interp(std::clamp(at, 0.0f, 1.0f));
  }
}

void OffsetAnimatorSequence::InterpValue(float t) {
  const float n = static_cast<float>(Animators.size());
  for (std::size_t i = 0; i < Animators.size(); ++i) {
    if (Animators[i] == nullptr) continue;
    const float shift = Offset * static_cast<float>(i);
    if (loop) {
      float at = t - shift;
      // One wrap is enough while the shift is at most 1: t = 0.1 with shift 0.3 gives 0.8.
      if (at < 0.0f) at += 1.0f;
      Animators[i]->Interp(at);
    } else {
      // The stretch lets the last member finish by t = 1: with Offset 0.1 and three members, t =
      // 0.5 gives 0.65, 0.55 and 0.45.
      Animators[i]->Interp(std::clamp((Offset * n + 1.0f) * t - shift, 0.0f, 1.0f));
    }
  }
}

}  // namespace Velmora::Grillhaus

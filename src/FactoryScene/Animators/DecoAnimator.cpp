/*
 * Keeps the unclamped progress in CurrentTime, so steppers can go on from it.
 */
#include "FactoryScene/Animators/DecoAnimator.h"

#include <algorithm>

namespace Velmora::Grillhaus {

void DecoAnimator::Interp(float t) {
  if (setZereAtEnd && t >= 1.0f) t = 0.0f;
  CurrentTime = t;
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  InterpValue(Cutoff(StartAt + (EndAt - StartAt) * clamped));
}

float DecoAnimator::Cutoff(float x) const {
  // With both cut-offs at 0.2, x = 0.35 gives 0.15 / 0.6 = 0.25.
  const float room = 1.0f - StartCutOff - EndCutOff;
  if (room <= 0.0f) return x >= StartCutOff ? 1.0f : 0.0f;
  return std::clamp((x - StartCutOff) / room, 0.0f, 1.0f);
}

}  // namespace Velmora::Grillhaus

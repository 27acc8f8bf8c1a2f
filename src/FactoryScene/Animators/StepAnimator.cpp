/*
 * Rounds down, so a positive highest step shows only at full progress.
 */
#include "FactoryScene/Animators/StepAnimator.h"

#include <cmath>

namespace Velmora::Grillhaus {

void StepAnimator::InterpValue(float t) {
  Step(static_cast<int>(std::floor(t * static_cast<float>(GetMaxStep()))));
}

}  // namespace Velmora::Grillhaus

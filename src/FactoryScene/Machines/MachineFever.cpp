/*
 * Switches a machine's animators between fever speed and normal speed through one float parameter,
 * and remembers which of the two was asked for last.
 */
#include "FactoryScene/Machines/MachineFever.h"

#include "Platform/Animation/Animator.h"
#include "Platform/Scene/CloneMap.h"

namespace Velmora::Grillhaus {

void MachineFever::Restart() {
  running_ = true;
  SetSpeed(speed);
}

void MachineFever::Rewind() {
  running_ = false;
  SetSpeed(1.0f);
}

// Animators without the parameter are skipped, so the list may mix controllers.
void MachineFever::SetSpeed(float value) {
  for (Platform::Animator* animator : animators)
    if (animator != nullptr && !animator->IsDestroyed() && animator->HasParameter(SpeedParameter))
      animator->SetFloat(SpeedParameter, value);
}

void MachineFever::ForEachRef(const Platform::RefVisitor& visit) { visit(animators); }

}  // namespace Velmora::Grillhaus

#pragma once
// Progress as an engine animator's float "progress" (a clip scrubbed by a blend parameter).
#include "FactoryScene/Animators/DecoAnimator.h"

namespace Velmora::Platform {
class Animator;
}

namespace Velmora::Grillhaus {

class AnimatorMotionTimeControl : public DecoAnimator {
 public:
  Platform::Animator* targetAnimator = nullptr;

 protected:
  void InterpValue(float t) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

}  // namespace Velmora::Grillhaus

#pragma once
// Progress shown as a whole step: Step(floor(t * GetMaxStep())).
#include "FactoryScene/Animators/DecoAnimator.h"

namespace Velmora::Grillhaus {

class StepAnimator : public DecoAnimator {
 public:
  virtual int GetMaxStep() const { return 0; }
  virtual void Step(int /*step*/) {}

 protected:
  void InterpValue(float t) override;
};

}  // namespace Velmora::Grillhaus

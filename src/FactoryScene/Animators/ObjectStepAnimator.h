#pragma once
// Shows as many of its objects as the progress says, in order (a pile that grows with its fill).
#include <vector>

#include "FactoryScene/Animators/StepAnimator.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::Grillhaus {

class ObjectStepAnimator : public StepAnimator {
 public:
  // Shown in order: object k is active exactly when the step is at least k + 1.
  std::vector<Platform::SceneObject*> objects;
  // Round t * (count + 1) up rather than down.
  bool ceiling = false;

  int GetMaxStep() const override { return static_cast<int>(objects.size()) + 1; }
  void Step(int step) override;

 protected:
  void InterpValue(float t) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

}  // namespace Velmora::Grillhaus

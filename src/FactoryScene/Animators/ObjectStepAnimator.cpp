/*
 * Turns the progress into a step and switches the objects to match. With four objects the highest
 * step is 5, so t = 0.5 gives 2.5: two objects shown, or three with ceiling.
 */
#include "FactoryScene/Animators/ObjectStepAnimator.h"

#include <cmath>

#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Grillhaus {

void ObjectStepAnimator::InterpValue(float t) {
  const float scaled = t * static_cast<float>(GetMaxStep());
  Step(static_cast<int>(ceiling ? std::ceil(scaled) : std::floor(scaled)));
}

void ObjectStepAnimator::Step(int step) {
  for (std::size_t k = 0; k < objects.size(); ++k) {
    Platform::SceneObject* object = objects[k];
    // A missing object still takes up its step.
    if (object == nullptr || object->IsDestroyed()) continue;
    const bool show = step >= static_cast<int>(k) + 1;
    if (object->ActiveSelf() != show) object->SetActive(show);
  }
}

void ObjectStepAnimator::ForEachRef(const Platform::RefVisitor& visit) { visit(objects); }

}  // namespace Velmora::Grillhaus

/*
 * Stores the target's pose in Init and scatters around those stored values, so repeated
 * RandomTransform calls do not drift. Calling Init again takes the already scattered pose as the
 * new base.
 */
#include "FactoryScene/Decoration/DecoObjectRandomTransform.h"

#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Util/RandomUtil.h"

namespace {

using Velmora::Platform::RandomUtil;

// Per axis, uniform from -spread/2 to spread/2.
glm::vec3 Jitter(const glm::vec3& spread) {
  glm::vec3 out;
  // A spread of 4 and a draw of 0.75 give (0.75 - 0.5) * 4 = 1; a spread of 0 leaves that axis
  // unmoved.
  for (int i = 0; i < 3; ++i) out[i] = (RandomUtil::value() - 0.5f) * spread[i];
  return out;
}

}  // namespace

void DecoObjectRandomTransform::Init() {
  if (visibleTarget == nullptr) visibleTarget = &GameObject();
  if (transformTarget == nullptr) transformTarget = &GetTransform();
  origPos = transformTarget->LocalPosition();
  origRotate = transformTarget->EulerAngles();
  origSize = transformTarget->LocalScale();
  RandomTransform();
}

void DecoObjectRandomTransform::RandomTransform() {
  if (visibleTarget == nullptr || transformTarget == nullptr) return;  // before Init
  // Without randomVisible the current active state is kept, so an object that is already inactive
  // stays so and skips the scatter.
  const bool visible = randomVisible ? RandomUtil::Range(0, 2) == 1 : visibleTarget->ActiveSelf();
  visibleTarget->SetActive(visible);
  if (!visible) return;
  if (randomOffset) transformTarget->SetLocalPosition(origPos + Jitter(offsetValue));
  if (randomRotate) transformTarget->SetEulerAngles(origRotate + Jitter(rotateValue));
  if (randomSize) transformTarget->SetLocalScale(origSize + Jitter(sizeValue));
}

void DecoObjectRandomTransform::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(visibleTarget, transformTarget);
}

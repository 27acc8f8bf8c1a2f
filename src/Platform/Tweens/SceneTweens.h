#pragma once
// Tweens of scene objects and materials. A tween of a transform ends (its kill callback runs)
// at its next step once the object is destroyed.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Platform {

class Material;
class Transform;

Tweener<glm::vec3>& TweenPosition(TweenRunner& runner, Transform& target, glm::vec3 end, float duration);
Tweener<glm::vec3>& TweenLocalPosition(TweenRunner& runner, Transform& target, glm::vec3 end, float duration);
Tweener<glm::vec3>& TweenScale(TweenRunner& runner, Transform& target, glm::vec3 end, float duration);
Tweener<glm::vec3>& TweenScale(TweenRunner& runner, Transform& target, float end, float duration);
// Rotations by Euler angles (degrees) or quaternion, along the shortest arc.
Tweener<glm::quat>& TweenRotation(TweenRunner& runner, Transform& target, glm::vec3 endEuler, float duration);
Tweener<glm::quat>& TweenLocalRotation(TweenRunner& runner, Transform& target, glm::vec3 endEuler,
                                       float duration);
Tweener<glm::quat>& TweenLocalRotation(TweenRunner& runner, Transform& target, glm::quat end, float duration);
Tweener<glm::vec3>& PunchScale(TweenRunner& runner, Transform& target, glm::vec3 punch, float duration,
                               int vibrato = 10, float elasticity = 1.0f);
Tweener<glm::vec3>& PunchPosition(TweenRunner& runner, Transform& target, glm::vec3 punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f);
// The material's main texture offset; the material is shared, so the tween keeps it alive.
Tweener<glm::vec2>& TweenMaterialOffset(TweenRunner& runner, std::shared_ptr<Material> material,
                                        glm::vec2 end, float duration);

}  // namespace Velmora::Platform

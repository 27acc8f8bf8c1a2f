/*
 * Reverses the direction the light shines in to point back at its source.
 */
#include "Platform/Graphics/Light.h"

#include "Platform/Scene/Transform.h"

namespace Velmora::Platform {

glm::vec3 Light::TowardsLight() const { return -GetTransform().Forward(); }

}  // namespace Velmora::Platform

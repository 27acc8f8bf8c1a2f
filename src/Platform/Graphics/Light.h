#pragma once
// The light of a scene: a directional light shining along its object's forward axis, in a
// colour, and the ambient colour every lit face gets however it is turned. The renderer uses the
// first active one it finds; a scene without one is lit by the renderer's own.
#include <glm/vec3.hpp>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

class Light : public Component {
 public:
  glm::vec3 Color() const { return color_; }
  void SetColor(glm::vec3 color) { color_ = color; }
  glm::vec3 AmbientColor() const { return ambientColor_; }
  void SetAmbientColor(glm::vec3 color) { ambientColor_ = color; }
  // Towards the light, in world space.
  glm::vec3 TowardsLight() const;

 private:
  glm::vec3 color_{0.55f};
  glm::vec3 ambientColor_{0.45f};
};

}  // namespace Velmora::Platform

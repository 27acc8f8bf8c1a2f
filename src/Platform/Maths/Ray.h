#pragma once
// A half-line from an origin along a unit direction.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Velmora::Platform {

struct Ray {
  Ray() = default;
  Ray(glm::vec3 rayOrigin, glm::vec3 rayDirection)
      : origin(rayOrigin), direction(glm::normalize(rayDirection)) {}

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace Velmora::Platform

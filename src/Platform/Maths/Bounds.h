#pragma once
// An axis-aligned box by centre and size.
#include <glm/vec3.hpp>
#include <optional>

#include "Platform/Maths/Ray.h"

namespace Velmora::Platform {

struct Bounds {
  Bounds() = default;
  Bounds(glm::vec3 boundsCenter, glm::vec3 boundsSize) : center(boundsCenter), size(boundsSize) {}

  glm::vec3 Extents() const { return size * 0.5f; }
  glm::vec3 Min() const { return center - Extents(); }
  glm::vec3 Max() const { return center + Extents(); }
  void SetMinMax(glm::vec3 min, glm::vec3 max);
  bool Contains(glm::vec3 point) const;
  // Grows to take in the point or the other box.
  void Encapsulate(glm::vec3 point);
  void Encapsulate(const Bounds& other);
  // Distance along the ray to where it enters the box (0 from inside); none when it misses.
  std::optional<float> IntersectRay(const Ray& ray) const;

  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
};

}  // namespace Velmora::Platform

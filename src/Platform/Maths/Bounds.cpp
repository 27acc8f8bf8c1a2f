/*
 * Works on the corners derived from centre and size; SetMinMax turns changed corners back into
 * that form.
 */
#include "Platform/Maths/Bounds.h"

#include <algorithm>
#include <limits>

namespace Velmora::Platform {

void Bounds::SetMinMax(glm::vec3 min, glm::vec3 max) {
  center = (min + max) * 0.5f;
  size = max - min;
}

bool Bounds::Contains(glm::vec3 p) const {
  const glm::vec3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// A default box is the point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(glm::vec3 point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  // Slab test; a zero direction component is parallel to those faces.
  const glm::vec3 lo = Min(), hi = Max();
  // The stretch of the ray inside the slabs seen so far, narrowed axis by axis. From (0, 0, -5)
  // along +z, a box from -1 to 1 gives 4 to 6, so the result is 4.
  float near = -std::numeric_limits<float>::infinity();
  float far = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis], d = ray.direction[axis];
    // Dividing would give 0/0 for an origin lying on a face.
    if (d == 0.0f) {
      if (o < lo[axis] || o > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - o) / d;
    float t2 = (hi[axis] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return std::nullopt;
  }
  // The whole box lies behind the origin.
  if (far < 0.0f) return std::nullopt;
  return std::max(near, 0.0f);
}

}  // namespace Velmora::Platform

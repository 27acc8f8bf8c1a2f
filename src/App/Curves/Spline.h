#pragma once
// Positions along a path of control points: a line for two points, a quadratic or cubic
// Bézier curve for three or four, a Catmull-Rom spline through every point for five or more
// (optionally at constant speed along its chords), and rotations along a list of keys.
// Main thread only: the Catmull-Rom paths work in shared buffers that are reused, not freed.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "App/Curves/Easing.h"

namespace Velmora::Grillhaus {

class Spline {
 public:
  using LineDrawer = std::function<void(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color)>;

  // t is clamped to 0 to 1, then eased: both flags ease in and out, one flag that side only.
  static float Ease(float t, EasingType ease = EasingType::Linear, bool easeIn = true, bool easeOut = true);

  // The zero vector for an empty path.
  static glm::vec3 Interp(std::span<const glm::vec3> pts, float t, EasingType ease = EasingType::Linear,
                          bool easeIn = true, bool easeOut = true);
  // As Interp, but five or more points move at constant speed along the chords between them.
  // A path whose points all coincide stays at its first point.
  static glm::vec3 InterpConstantSpeed(std::span<const glm::vec3> pts, float t,
                                       EasingType ease = EasingType::Linear, bool easeIn = true,
                                       bool easeOut = true);
  // Between the keys of sections 0 to L - 3 of L keys (t not eased); fewer than four keys
  // throw ArgumentException.
  static glm::quat RotateOnPath(std::span<const glm::quat> rotatePts, float t);

  // The path as drawStep line pieces, each coloured from colorS towards colorE.
  static void GizmoDraw(std::span<const glm::vec3> pts, const LineDrawer& drawLine,
                        EasingType ease = EasingType::Linear, bool easeIn = true, bool easeOut = true,
                        int drawStep = 20, glm::vec4 colorS = {1, 1, 1, 1}, glm::vec4 colorE = {1, 1, 1, 1});

  // path[0], path[0], path[1], ..., path[n - 1], path[n - 1] in the shared buffer: valid until
  // the next call. An empty path gives an empty span.
  static std::span<const glm::vec3> Wrap(std::span<const glm::vec3> path);
  // Capacity of the shared buffer (it doubles from 128 as paths need).
  static size_t WrappedPathCacheLength();
};

class CRSpline {
 public:
  // w: a wrapped path of sections + 3 points.
  static glm::vec3 Interp(std::span<const glm::vec3> w, int sections, float t);
  static glm::vec3 InterpConstantSpeed(std::span<const glm::vec3> w, int sections, float t);
  static size_t SizesCacheLength();
};

}  // namespace Velmora::Grillhaus

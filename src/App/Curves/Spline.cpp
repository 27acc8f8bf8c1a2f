/*
 * Evaluates positions and rotations along a path at a progress t. For positions, Spline::Ease
 * shapes t first; then the number of points picks a closed formula or, from five up, the CRSpline
 * functions, which read the padded copy that Wrap puts in a static buffer. Constant speed keeps
 * its chord lengths in a second static buffer. Later calls overwrite both, so a wrapped span has
 * to be used up before Wrap runs again.
 */
#include "App/Curves/Spline.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Grillhaus {

namespace {

constexpr size_t InitialCacheLength = 128;

// Grows by doubling so that steady use allocates nothing.
template <class T>
void EnsureCapacity(std::vector<T>& buffer, size_t& capacity, size_t needed) {
  if (capacity == 0) capacity = InitialCacheLength;
  while (capacity < needed) capacity *= 2;
  // assign resets every element, so callers fill what they read after this call. A need of 130
  // grows 128 to 256.
  if (buffer.size() != capacity) buffer.assign(capacity, T{});
}

std::vector<glm::vec3>& WrappedPathCache() {
  static std::vector<glm::vec3> cache;
  return cache;
}
size_t& WrappedPathCapacity() {
  static size_t capacity = 0;
  return capacity;
}
std::vector<float>& SizesCache() {
  static std::vector<float> cache;
  return cache;
}
size_t& SizesCapacity() {
  static size_t capacity = 0;
  return capacity;
}

// Uniform Catmull-Rom from b to c; a and d only shape the bend. u = 0 gives b and u = 1 gives c,
// so neighbouring segments meet on the points.
glm::vec3 CatmullRom(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     float u) {
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                 (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (-a + c) * u + 2.0f * b);
}

}  // namespace

float Spline::Ease(float t, EasingType ease, bool easeIn, bool easeOut) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (easeIn && easeOut) return Easing::EaseInOut(t, ease);
  if (easeIn) return Easing::EaseIn(t, ease);
  if (easeOut) return Easing::EaseOut(t, ease);
  return t;
}

glm::vec3 Spline::Interp(std::span<const glm::vec3> pts, float t, EasingType ease, bool easeIn,
                         bool easeOut) {
  const float s = Ease(t, ease, easeIn, easeOut);
  const float r = 1.0f - s;
  switch (pts.size()) {
    case 0:
      return glm::vec3(0.0f);
    case 1:
      return pts[0];
    case 2:
      return pts[0] + (pts[1] - pts[0]) * std::clamp(s, 0.0f, 1.0f);
    case 3:
      return r * r * pts[0] + 2.0f * r * s * pts[1] + s * s * pts[2];
    case 4:
      return r * r * r * pts[0] + 3.0f * r * r * s * pts[1] + 3.0f * r * s * s * pts[2] + s * s * s * pts[3];
    default:
      // n points wrap to n + 2 and have n - 1 sections, which matches the sections + 3 points
      // CRSpline expects.
      return CRSpline::Interp(Wrap(pts), static_cast<int>(pts.size()) - 1, s);
  }
}

glm::vec3 Spline::InterpConstantSpeed(std::span<const glm::vec3> pts, float t, EasingType ease, bool easeIn,
                                      bool easeOut) {
  if (pts.size() <= 4) return Interp(pts, t, ease, easeIn, easeOut);
  const float s = Ease(t, ease, easeIn, easeOut);
  return CRSpline::InterpConstantSpeed(Wrap(pts), static_cast<int>(pts.size()) - 1, s);
}

glm::quat Spline::RotateOnPath(std::span<const glm::quat> rotatePts, float t) {
  const int keys = static_cast<int>(rotatePts.size());
  if (keys < 4) {
    throw Platform::ArgumentException("A rotation path needs at least 4 keys, got " + std::to_string(keys));
  }
  const int sections = keys - 3;
  // Six keys make 3 sections: t = 0.5 gives floor(1.5) = 1 and u = 0.5, halfway from key 1 to key
  // 2. The upper clamp keeps t = 1 at the end of the last section.
  const int i = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(sections))), 0, keys - 4);
  const int j = i + 1 >= keys ? 0 : i + 1;
  const float u = (t - static_cast<float>(i) / static_cast<float>(sections)) * static_cast<float>(sections);
  const float k = std::clamp(u, 0.0f, 1.0f);
  const glm::quat& a = rotatePts[i];
  const glm::quat& b = rotatePts[j];
  return glm::normalize(
      glm::quat(a.w + (b.w - a.w) * k, a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k));
}

void Spline::GizmoDraw(std::span<const glm::vec3> pts, const LineDrawer& drawLine, EasingType ease,
                       bool easeIn, bool easeOut, int drawStep, glm::vec4 colorS, glm::vec4 colorE) {
  if (!drawLine || drawStep <= 0) return;
  glm::vec3 previous = Interp(pts, 0.0f, EasingType::Linear, true, true);
  for (int i = 1; i <= drawStep; ++i) {
    const float p = static_cast<float>(i) / static_cast<float>(drawStep);
    const glm::vec3 current = Interp(pts, p, ease, easeIn, easeOut);
    // A piece takes the colour of its far end, so the last one, at p = 1, has colorE.
    drawLine(current, previous, colorS + (colorE - colorS) * p);
    previous = current;
  }
}

std::span<const glm::vec3> Spline::Wrap(std::span<const glm::vec3> path) {
  if (path.empty()) return {};
  auto& cache = WrappedPathCache();
  EnsureCapacity(cache, WrappedPathCapacity(), path.size() + 2);
  // The end points are doubled because a segment needs a neighbour on both sides. path must not be
  // a view of this buffer, since the copy lands one place further on.
  cache[0] = path[0];
  std::copy(path.begin(), path.end(), cache.begin() + 1);
  cache[path.size() + 1] = path.back();
  return {cache.data(), path.size() + 2};
}

size_t Spline::WrappedPathCacheLength() { return WrappedPathCapacity(); }

glm::vec3 CRSpline::Interp(std::span<const glm::vec3> w, int sections, float t) {
  // At t = 1 floor gives sections, one too many; the clamp stays on the last segment with u = 1,
  // and w[i + 3] stays in range. With 4 sections, t = 0.6 gives i = 2 and u = 0.4.
  const int i = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(sections))), 0, sections - 1);
  const float u = t * static_cast<float>(sections) - static_cast<float>(i);
  return CatmullRom(w[i], w[i + 1], w[i + 2], w[i + 3], u);
}

glm::vec3 CRSpline::InterpConstantSpeed(std::span<const glm::vec3> w, int sections, float t) {
  auto& lengths = SizesCache();
  EnsureCapacity(lengths, SizesCapacity(), static_cast<size_t>(sections) + 1);
  float total = 0.0f;
  for (int k = 1; k <= sections; ++k) {
    // Chord k runs from w[k] to w[k + 1]. Counting from 1 leaves slot 0 unused, hence the capacity
    // of sections + 1.
    lengths[k] = glm::length(w[k + 1] - w[k]);
    total += lengths[k];
  }
  // Every point in one place: no chord to walk along (and nothing to divide by).
  if (!(total > 0.0f)) return w[1];

  // The end of the path is the answer when no chord takes t, as when rounding leaves the last tM
  // just below 1.
  int segment = sections;
  float u = 1.0f;
  float sum = 0.0f;
  for (int k = 1; k <= sections; ++k) {
    // A chord of no length (two equal points in a row) holds no stretch of progress: the
    // chords around it cover its ends, so the walk never stops on it.
    if (lengths[k] == 0.0f) continue;
    // tm and tM bound the chord's share of the progress. With chords 1 and 3 long, the second
    // covers 0.25 to 1, so t = 0.5 gives v = 0.25 / 0.75, about 0.33.
    const float tm = sum / total;
    const float tM = (sum + lengths[k]) / total;
    const float v = tm == tM ? 1.0f : (t - tm) / (tM - tm);
    if (v >= 0.0f && v <= 1.0f) {
      segment = k;
      u = v;
      break;
    }
    sum += lengths[k];
  }
  u = std::clamp(u, 0.0f, 1.0f);
  return CatmullRom(w[segment - 1], w[segment], w[segment + 1], w[segment + 2], u);
}

size_t CRSpline::SizesCacheLength() { return SizesCapacity(); }

}  // namespace Velmora::Grillhaus

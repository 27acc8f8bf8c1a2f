/*
 * Turns keyframed curves into a vector or a rotation at a given time. Locate picks a key and the
 * share of the way to the next, and both samplers mix those two keys. They index values without
 * checks, relying on what the clip's constructor verifies.
 */
#include "Platform/Animation/AnimationClip.h"

#include <algorithm>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

// The key at or before `time` and the share of the way to the next one.
std::pair<std::size_t, float> Locate(const AnimationCurve& curve, float time) {
  const auto& times = curve.times;
  if (times.size() == 1 || time <= times.front()) return {0, 0.0f};
  if (time >= times.back()) return {times.size() - 1, 0.0f};
  // upper_bound finds the first key after the time, so the one before it is at or before. With
  // times 0, 1, 3 and time 2, next is index 2, i is 1 and the share is 0.5.
  const auto next = std::upper_bound(times.begin(), times.end(), time);
  const auto i = static_cast<std::size_t>(next - times.begin()) - 1;
  if (curve.interpolation == CurveInterpolation::Step) return {i, 0.0f};
  const float span = times[i + 1] - times[i];
  return {i, span > 0.0f ? (time - times[i]) / span : 0.0f};
}

glm::quat AsQuat(const glm::vec4& v) { return {v.w, v.x, v.y, v.z}; }

}  // namespace

glm::vec3 AnimationCurve::SampleVector(float time) const {
  const auto [i, t] = Locate(*this, time);
  // A share of zero must not reach values[i + 1], which does not exist for the last key.
  if (t == 0.0f) return glm::vec3(values[i]);
  return glm::vec3(values[i] + (values[i + 1] - values[i]) * t);
}

glm::quat AnimationCurve::SampleRotation(float time) const {
  const auto [i, t] = Locate(*this, time);
  if (t == 0.0f) return glm::normalize(AsQuat(values[i]));
  return glm::normalize(glm::slerp(AsQuat(values[i]), AsQuat(values[i + 1]), t));
}

AnimationClip::AnimationClip(std::string name, std::vector<AnimationCurve> curves)
    : name_(std::move(name)), curves_(std::move(curves)) {
  for (const AnimationCurve& curve : curves_) {
    const std::string which = "The clip '" + name_ + "' has a curve of '" + curve.path + "' ";
    if (curve.times.empty()) throw ArgumentException(which + "without keys");
    if (curve.values.size() != curve.times.size())
      throw ArgumentException(which + "with " + std::to_string(curve.times.size()) + " times and " +
                              std::to_string(curve.values.size()) + " values");
    // Equal neighbouring times pass. In sorted times only the first needs the check against zero.
    if (!std::is_sorted(curve.times.begin(), curve.times.end()) || curve.times.front() < 0.0f)
      throw ArgumentException(which + "whose times are not in order");
    length_ = std::max(length_, curve.times.back());
  }
}

}  // namespace Velmora::Platform

#pragma once
// Keyframed motion of a hierarchy: curves of the position, rotation or scale of objects named by
// their path below the object that plays the clip ("content/lid"; empty for that object
// itself), sampled at a time in seconds. Before the first key a curve holds its first value,
// after the last its last. Clips are shared by the animators and controllers that play them.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Velmora::Platform {

enum class AnimatedProperty { Position, Rotation, Scale };
enum class CurveInterpolation { Linear, Step };

struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  std::vector<float> times;  // seconds, increasing
  // xyz for positions and scales; a rotation's quaternion as (x, y, z, w).
  std::vector<glm::vec4> values;

  glm::vec3 SampleVector(float time) const;
  glm::quat SampleRotation(float time) const;
};

class AnimationClip {
 public:
  // Throws ArgumentException for a curve without keys, with times out of order or with a
  // count of values unlike its count of times.
  AnimationClip(std::string name, std::vector<AnimationCurve> curves);

  const std::string& Name() const { return name_; }
  // The last key's time.
  float Length() const { return length_; }
  const std::vector<AnimationCurve>& Curves() const { return curves_; }

 private:
  std::string name_;
  std::vector<AnimationCurve> curves_;
  float length_ = 0.0f;
};

}  // namespace Velmora::Platform

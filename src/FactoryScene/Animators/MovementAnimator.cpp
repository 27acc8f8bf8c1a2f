/*
 * Shapes the progress by ping-pong and easing, then writes the resulting point, scale or path
 * position to the target transform. The straight move and the scale take their easing from Shaped,
 * while the path leaves it to the spline. The Local flag decides in which space points are both
 * recorded and applied, so it should be set before recording.
 */
#include "FactoryScene/Animators/MovementAnimator.h"

#include <cmath>
#include <glm/common.hpp>

#include "App/Curves/Spline.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {

namespace {

bool HasNaN(const glm::vec3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

}  // namespace

// Works before OnEnable too, when the authoring aids may be called with no target set.
Platform::Transform& MovementAnimator::Target() {
  return targetTransform != nullptr ? *targetTransform : GetTransform();
}

void MovementAnimator::OnEnable() {
  // Set before the base class runs Setup, so a Setup can rely on the target.
  if (targetTransform == nullptr) targetTransform = &GetTransform();
  DecoAnimator::OnEnable();
}

void MovementAnimator::ForEachRef(const Platform::RefVisitor& visit) { visit(targetTransform); }

// With PingPong, t = 0.25 gives 0.5, t = 0.5 gives 1, t = 0.75 gives 0.5 and t = 1 is back at 0.
float MovementAnimator::PingPonged(float t) const {
  if (!PingPong) return t;
  // Ping-pong of 2t over a length of 1.
  const float x = std::fmod(std::max(0.0f, 2.0f * t), 2.0f);
  return 1.0f - std::abs(x - 1.0f);
}

float MovementAnimator::Shaped(float t) const {
  t = PingPonged(t);
  if (EaseIn) return EaseOut ? Easing::EaseInOut(t, EasingType) : Easing::EaseIn(t, EasingType);
  if (EaseOut) return Easing::EaseOut(t, EasingType);
  return t;
}

void TranslateAnimator::InterpValue(float t) {
  const glm::vec3 position = glm::mix(StartPoint, EndPoint, Shaped(t));
  if (Local)
    Target().SetLocalPosition(position);
  else
    Target().SetPosition(position);
}

void TranslateAnimator::SetPositionToStart() {
  StartPoint = Local ? Target().LocalPosition() : Target().Position();
}

void TranslateAnimator::SetPositionToEnd() {
  EndPoint = Local ? Target().LocalPosition() : Target().Position();
}

void ScaleAnimator::InterpValue(float t) {
  Target().SetLocalScale(glm::mix(StartScale, EndScale, Shaped(t)));
}

void ScaleAnimator::SetScaleToStart() { StartScale = Target().LocalScale(); }

void ScaleAnimator::SetScaleToEnd() { EndScale = Target().LocalScale(); }

void PathMoveAnimator::InterpValue(float t) {
  // The path eases itself; only the ping-pong shapes the progress here.
  const float at = PingPonged(t);
  const glm::vec3 point = ConstantSpeed ? Spline::InterpConstantSpeed(Path, at, EasingType, EaseIn, EaseOut)
                                        : Spline::Interp(Path, at, EasingType, EaseIn, EaseOut);
  // A point that is not a number would spoil the transform, so the target keeps its last position.
  if (!HasNaN(point)) {
    if (Local)
      Target().SetLocalPosition(point);
    else
      Target().SetPosition(point);
  }
  // The rotation follows the progress without the easing.
  if (Rotate && RotatePath.size() >= 4) Target().SetRotation(Spline::RotateOnPath(RotatePath, at));
}

void PathMoveAnimator::AddPoint() {
  Platform::Transform& target = Target();
  Path.push_back(Local ? target.LocalPosition() : target.Position());
  RotatePath.push_back(Local ? target.LocalRotation() : target.Rotation());
}

void PathMoveAnimator::FineTuneToStartInPosition() { ShiftPath(GetTransform().Position()); }

void PathMoveAnimator::SetStartPointFromZero() { ShiftPath(glm::vec3(0.0f)); }

// Moves all points by the same vector, so the shape of the path is kept; an empty path has no
// first point to measure from.
void PathMoveAnimator::ShiftPath(const glm::vec3& firstPoint) {
  if (Path.empty()) return;
  const glm::vec3 shift = firstPoint - Path.front();
  for (auto& point : Path) point += shift;
}

}  // namespace Velmora::Grillhaus

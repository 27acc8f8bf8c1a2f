#pragma once
// Progress as movement of a transform (its own unless another is set): a straight move
// (TranslateAnimator), a scale (ScaleAnimator) or a path through points (PathMoveAnimator).
// The progress can run out and back (PingPong) and be eased.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "App/Curves/Easing.h"
#include "FactoryScene/Animators/DecoAnimator.h"

namespace Velmora::Platform {
class Transform;
}

namespace Velmora::Grillhaus {

class MovementAnimator : public DecoAnimator {
 public:
  Platform::Transform* targetTransform = nullptr;
  bool PingPong = false;
  bool EaseIn = false;
  bool EaseOut = false;
  Grillhaus::EasingType EasingType = Grillhaus::EasingType::Linear;

  // The transform moved: targetTransform, else this object's own.
  Platform::Transform& Target();

 protected:
  void OnEnable() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
  // 0 -> 1 -> 0 over t when PingPong.
  float PingPonged(float t) const;
  // PingPonged, then eased: both flags in and out, one flag that side, none unchanged.
  float Shaped(float t) const;
};

class TranslateAnimator : public MovementAnimator {
 public:
  glm::vec3 StartPoint{0.0f};
  glm::vec3 EndPoint{0.0f};
  bool Local = false;

  // Authoring aids: the target's current position becomes the start or the end.
  void SetPositionToStart();
  void SetPositionToEnd();

 protected:
  void InterpValue(float t) override;
};

class ScaleAnimator : public MovementAnimator {
 public:
  glm::vec3 StartScale{1.0f};
  glm::vec3 EndScale{1.0f};

  void SetScaleToStart();
  void SetScaleToEnd();

 protected:
  void InterpValue(float t) override;
};

class PathMoveAnimator : public MovementAnimator {
 public:
  std::vector<glm::vec3> Path;
  bool Rotate = false;
  // At least four keys for a rotation along the path; fewer leave the rotation alone.
  std::vector<glm::quat> RotatePath;
  bool Local = false;
  bool ConstantSpeed = false;

  // Appends the target's current position and rotation.
  void AddPoint();
  // Shifts the path so that it starts at this object's world position, or at zero.
  void FineTuneToStartInPosition();
  void SetStartPointFromZero();

 protected:
  void InterpValue(float t) override;

 private:
  void ShiftPath(const glm::vec3& firstPoint);
};

}  // namespace Velmora::Grillhaus

#pragma once
// Position, rotation and scale of a scene object relative to its parent. Space: x right, y up,
// z forward (left-handed); Euler angles in degrees, applied z, then x, then y. The hierarchy
// lives on the SceneObject; the hierarchy members here forward to it.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

class Transform : public Component {
 public:
  Transform() = default;

  // --- Local space ---
  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position);
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale);
  void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  // --- World space ---
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // The world scale as far as a scale can be read off a rotated, scaled chain.
  glm::vec3 LossyScale() const;
  const glm::mat4& LocalToWorldMatrix() const;
  const glm::mat4& WorldToLocalMatrix() const;

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;

  // Turns the forward axis to the point, keeping the up direction as far as it can.
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
  void LookAt(const Transform& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
  void Translate(const glm::vec3& worldOffset);
  void Rotate(const glm::vec3& localEulerDegrees);

  glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
  glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;
  glm::vec3 TransformVector(const glm::vec3& localVector) const;
  glm::vec3 InverseTransformVector(const glm::vec3& worldVector) const;

  // --- Hierarchy (forwards to the object) ---
  Transform* Parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root() const;
  int ChildCount() const;
  Transform& GetChild(int index) const;
  // A child by relative path of names ("a/b/c"); none when a step is missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  // Marks this transform and those below it for recomputing their world matrix.
  void MarkWorldDirty();

 protected:
  // Runs after the local position, rotation or scale changed, or the parent did.
  virtual void OnTransformChanged() {}

 private:
  friend class SceneObject;
  friend class SceneWorld;

  void Changed();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable NotCopied<glm::mat4, 1> localToWorld_;
  mutable NotCopied<glm::mat4, 1> worldToLocal_;
  mutable NotCopied<bool, true> worldDirty_;
  mutable NotCopied<bool, true> inverseDirty_;  // set with worldDirty_, cleared apart
};

// Euler angles (degrees, z then x then y) to a rotation and back; the angles come back in [0, 360).
glm::quat QuaternionFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuaternion(const glm::quat& rotation);

}  // namespace Velmora::Platform

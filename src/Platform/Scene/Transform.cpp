/*
 * Keeps the local position, rotation and scale as the source of truth and derives world values
 * from them on demand. A local setter writes its field and then calls Changed(), which marks the
 * cached matrices here and below as stale before the change hook runs. World setters convert their
 * value into the parent's space and go through the local setters. Matrices are rebuilt along the
 * parent chain at the next read, while world rotation and lossy scale are worked out afresh on
 * each call.
 */
#include "Platform/Scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform {

namespace {

// fmod keeps the sign of its input, so -450 becomes -90 and is then lifted to 270.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Rounding can land exactly on 360 for tiny negative inputs.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// The rightmost factor acts on a vector first, which gives the z, x, y order.
glm::quat QuaternionFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The pitch is extracted within -90 to 90 before wrapping, so a round trip keeps the rotation but
// not always the angles: (120, 0, 0) comes back as about (60, 180, 180).
glm::vec3 EulerFromQuaternion(const glm::quat& rotation) {
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

void Transform::Changed() {
  // Marking comes first so that a hook reading a world matrix gets the new values.
  MarkWorldDirty();
  OnTransformChanged();
}

// The early return relies on LocalToWorldMatrix() refreshing the parents before it marks a child
// clean.
void Transform::MarkWorldDirty() {
  if (worldDirty_) return;  // below a dirty transform everything is dirty already
  worldDirty_ = true;
  inverseDirty_ = true;
  if (!IsAttached()) return;
  for (const auto& child : GameObject().Children()) child->GetTransform().MarkWorldDirty();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  Changed();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  // Kept at unit length because mat4_cast and the rotation products assume it.
  localRotation_ = glm::normalize(rotation);
  Changed();
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuaternion(localRotation_); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(QuaternionFromEuler(degrees));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  Changed();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  Changed();
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
  if (!worldDirty_) return localToWorld_;
  // Scale acts first, then rotation, then translation: unrotated, with scale 2 and position (10,
  // 0, 0), the local point (1, 0, 0) lands at (12, 0, 0) in the parent's space.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  const Transform* parent = Parent();
  localToWorld_ = parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
  worldDirty_ = false;
  return localToWorld_;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
  // Reading LocalToWorldMatrix() clears only worldDirty_, so inverseDirty_ records that the
  // inverse is still old. Scales along the chain must be non-zero for an inverse to exist.
  if (worldDirty_ || inverseDirty_) {
    worldToLocal_ = glm::inverse(LocalToWorldMatrix());
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& position) {
  const Transform* parent = Parent();
  // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as local (2,
  // 0, 0).
  SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent != nullptr ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  const Transform* parent = Parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuaternion(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }

// Multiplies axis by axis and ignores rotation, so a child turned 90 degrees about z under scale
// (2, 1, 1) still reports (2, 1, 1).
glm::vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  glm::vec3 direction = worldPoint - Position();
  // A point this close gives no usable direction, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) return;
  direction = glm::normalize(direction);
  glm::vec3 up = worldUp;
  // Looking straight along the up vector: any up across it will do.
  if (glm::length(glm::cross(up, direction)) < 1e-6f) up = glm::vec3(0, 0, 1);
  // quatLookAtLH needs a unit direction and turns +z onto it, matching Forward().
  SetRotation(glm::quatLookAtLH(direction, up));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
  LookAt(target.Position(), worldUp);
}

void Transform::Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
  // Multiplying on the right turns about the object's own axes, not the parent's.
  SetLocalRotation(localRotation_ * QuaternionFromEuler(localEulerDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1));
}

// Uses rotation alone, so the length is kept whatever the scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(Rotation()) * d;
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  // A w of 0 drops the translation but keeps scale, unlike TransformPoint with its w of 1.
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(v, 0));
}

// Null for a root. There is no IsAttached() test here as in MarkWorldDirty(), so world-space
// members that come through here expect an attached transform.
Transform* Transform::Parent() const {
  SceneObject* parent = GameObject().Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject().SetParent(parent != nullptr ? &parent->GameObject() : nullptr, worldPositionStays);
}

Transform& Transform::Root() const {
  const SceneObject* o = &GameObject();
  while (o->Parent() != nullptr) o = o->Parent();
  return o->GetTransform();
}

int Transform::ChildCount() const { return GameObject().ChildCount(); }

Transform& Transform::GetChild(int index) const { return GameObject().GetChild(index).GetTransform(); }

Transform* Transform::Find(std::string_view path) const {
  SceneObject* found = GameObject().Find(path);
  return found != nullptr ? &found->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  return GameObject().IsChildOf(ancestor.GameObject());
}

int Transform::GetSiblingIndex() const { return GameObject().GetSiblingIndex(); }

void Transform::SetSiblingIndex(int index) { GameObject().SetSiblingIndex(index); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Passes the largest int instead of a count, relying on SceneObject::SetSiblingIndex to accept an
// index past the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

}  // namespace Velmora::Platform

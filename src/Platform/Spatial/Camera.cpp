/*
 * Turns camera settings and a transform into matrices, rays and point conversions, keeps the links
 * between base and overlay cameras, and finds cameras in a world. Screen conversions go through
 * viewport coordinates, using PixelRect as the one source of the camera's area. Rays and
 * viewport-to-world conversions share ViewportToCamera, and WorldToViewportPoint undoes the same
 * mapping, so a change to one needs the matching change in the other. Stack links are raw pointers
 * held at both ends and must be changed together.
 */
#include "Platform/Spatial/Camera.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // The mode is read at the time of the call: a near plane of 0 or below is accepted only if the
  // camera is already orthographic. Both planes are checked before either is stored, so a throw
  // leaves the old pair intact.
  if (nearPlane >= farPlane || (!orthographic_ && nearPlane <= 0.0f))
    throw ArgumentException("Clip planes " + std::to_string(nearPlane) + " to " + std::to_string(farPlane) +
                            " of camera '" + Name() + "' are not in order");
  near_ = nearPlane;
  far_ = farPlane;
}

void Camera::AddToStack(Camera& overlay) {
  if (renderType_ != CameraRenderType::Base || overlay.renderType_ != CameraRenderType::Overlay ||
      &overlay == this)
    throw InvalidOperationException("Only an overlay camera goes on the stack of a base camera ('" +
                                    overlay.Name() + "' onto '" + Name() + "')");
  // An overlay belongs to one base at a time, so it leaves its former base first. The same base is
  // let through, which allows repeated entries.
  if (overlay.base_ != nullptr && overlay.base_ != this) overlay.base_->RemoveFromStack(overlay);
  stack_.push_back(&overlay);
  overlay.base_ = this;
}

void Camera::RemoveFromStack(Camera& overlay) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), &overlay), stack_.end());
  if (overlay.base_ == this) overlay.base_ = nullptr;
}

// Unlinks in both directions, because neither side owns the other: the base drops its pointer to
// this camera, and the overlays forget it as their base.
void Camera::OnDestroy() {
  if (base_ != nullptr) base_->RemoveFromStack(*this);
  for (Camera* overlay : stack_) overlay->base_ = nullptr;
  stack_.clear();
}

glm::vec4 Camera::PixelRect() const {
  float width = 0.0f, height = 0.0f;
  if (targetTexture_) {
    width = static_cast<float>(targetTexture_->Width());
    height = static_cast<float>(targetTexture_->Height());
  } else {
    width = static_cast<float>(World().GetScreen().width);
    height = static_cast<float>(World().GetScreen().height);
  }
  // For example, a rect of (0.5, 0, 0.5, 1) on a 1920 by 1080 target gives (960, 0, 960, 1080).
  return {rect_.x * width, rect_.y * height, rect_.z * width, rect_.w * height};
}

float Camera::Aspect() const {
  const glm::vec4 r = PixelRect();
  // A rect without height gives 1 rather than a division by zero.
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (orthographic_) {
    // The size is half the height: 5 with an aspect of 2 spans -10 to 10 across and -5 to 5 up.
    const float h = orthographicSize_, w = orthographicSize_ * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  // LH_NO means left-handed, looking along +z, with clip depth from -1 to 1; both modes must use
  // the same convention.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Applied right to left: first move the camera to the origin, then undo its rotation. The
  // transform's scale is left out, as in the point conversions below.
  return glm::mat4_cast(glm::inverse(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::vec3 Camera::ViewportToCamera(glm::vec2 viewport, float distance) const {
  const glm::vec2 ndc = viewport * 2.0f - 1.0f;
  if (orthographic_) return {ndc.x * orthographicSize_ * Aspect(), ndc.y * orthographicSize_, distance};
  const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
  // The visible area grows with distance. With a field of view of 90 degrees, tanHalf is 1, so at
  // distance 10 and aspect 2 the viewport corner (1, 1) maps to (20, 10, 10).
  return {ndc.x * tanHalf * Aspect() * distance, ndc.y * tanHalf * distance, distance};
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  const Transform& t = GetTransform();
  const glm::quat rotation = t.Rotation();
  const glm::vec3 onNear = ViewportToCamera(viewport, near_);
  // Rays start on the near plane.
  const glm::vec3 origin = t.Position() + rotation * onNear;
  // Orthographic rays all run parallel to the camera's forward axis; perspective rays fan out from
  // its position through the near-plane point.
  const glm::vec3 direction =
      orthographic_ ? rotation * glm::vec3(0, 0, 1) : rotation * glm::normalize(onNear);
  return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const Transform& t = GetTransform();
  const glm::vec3 c = glm::inverse(t.Rotation()) * (world - t.Position());
  glm::vec2 ndc;
  if (orthographic_) {
    ndc = {c.x / (orthographicSize_ * Aspect()), c.y / orthographicSize_};
  } else {
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // A point level with the camera has no projection; keep it far off screen rather than divide by 0.
    const float z = std::abs(c.z) < 1e-6f ? 1e-6f : c.z;
    ndc = {c.x / (z * tanHalf * Aspect()), c.y / (z * tanHalf)};
  }
  // Maps -1 to 1 back onto 0 to 1. With orthographic size 5 and aspect 2, a camera-space x of 5
  // gives 0.5, then 0.75. A negative z marks a point behind the camera; in perspective its x and y
  // come out mirrored, so check z before using them.
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, c.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * ViewportToCamera(glm::vec2(viewport), viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  const glm::vec4 r = PixelRect();
  // Subtracting the rect's corner makes the result relative to the camera's area: pixel 1440 in a
  // rect starting at 960 and 960 wide gives 0.5. An empty side gives 0.
  return {r.z > 0 ? (screen.x - r.x) / r.z : 0.0f, r.w > 0 ? (screen.y - r.y) / r.w : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  const glm::vec4 r = PixelRect();
  return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

namespace {

// Walks depth first, parent before children, and takes at most one camera per object. An inactive
// object is skipped along with everything below it.
void Collect(const std::vector<std::shared_ptr<SceneObject>>& objects, std::vector<Camera*>& out) {
  for (const auto& o : objects) {
    if (!o->ActiveInHierarchy()) continue;
    if (auto* camera = o->GetComponent<Camera>(); camera != nullptr && camera->IsActiveAndEnabled())
      out.push_back(camera);
    Collect(o->Children(), out);
  }
}

}  // namespace

void Camera::AllCameras(SceneWorld& world, std::vector<Camera*>& cameras) {
  cameras.clear();
  for (const auto& scene : world.Scenes()) Collect(scene->RootObjects(), cameras);
  Collect(world.PersistentScene().RootObjects(), cameras);
  // The sort must be stable: cameras of equal depth keep the order of the walk, with the
  // persistent scene last.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
}

namespace {

// Same walk order as Collect, but stops at the first match. A tagged object without a usable
// camera does not end the search; its children are still tried.
Camera* FindTagged(const std::vector<std::shared_ptr<SceneObject>>& objects) {
  for (const auto& o : objects) {
    if (!o->ActiveInHierarchy()) continue;
    if (o->CompareTag(Camera::MainCameraTag))
      if (auto* camera = o->GetComponent<Camera>(); camera != nullptr && camera->IsActiveAndEnabled())
        return camera;
    if (Camera* found = FindTagged(o->Children())) return found;
  }
  return nullptr;
}

}  // namespace

// Called every frame by views that project through it: a walk, no list.
Camera* Camera::Main(SceneWorld& world) {
  for (const auto& scene : world.Scenes())
    if (Camera* found = FindTagged(scene->RootObjects())) return found;
  return FindTagged(world.PersistentScene().RootObjects());
}

}  // namespace Velmora::Platform

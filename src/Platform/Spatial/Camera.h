#pragma once
// A camera component: perspective (vertical field of view) or orthographic (half height),
// clip planes, a viewport rect (0 to 1 of its target), and a target: the screen, or a render
// texture. Screen points are pixels from the bottom left of the target; viewport points run 0
// to 1 over the camera's rect; in both, z is the distance in front of the camera. A base
// camera draws with its stack of overlay cameras on top, in stack order.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "Platform/Maths/Ray.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

class RenderTexture;
class SceneWorld;

enum class CameraRenderType { Base, Overlay };

class Camera : public Component {
 public:
  static constexpr const char* MainCameraTag = "MainCamera";

  Camera() = default;

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float FieldOfView() const { return fieldOfView_; }
  // Degrees, clamped to 1 to 179.
  void SetFieldOfView(float degrees);
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
  float NearClipPlane() const { return near_; }
  float FarClipPlane() const { return far_; }
  // Throws ArgumentException unless 0 < near < far (perspective) or near < far (orthographic).
  void SetClipPlanes(float nearPlane, float farPlane);
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  // x, y, width, height as fractions of the target.
  glm::vec4 Rect() const { return rect_; }
  void SetRect(glm::vec4 rect) { rect_ = rect; }
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

  // --- Stack ---
  CameraRenderType RenderType() const { return renderType_; }
  void SetRenderType(CameraRenderType type) { renderType_ = type; }
  const std::vector<Camera*>& Stack() const { return stack_; }
  // Only a base camera has a stack, only of overlay cameras (InvalidOperationException otherwise).
  // Like any list it takes a camera twice if asked twice; removing takes out every entry of it.
  void AddToStack(Camera& overlay);
  void RemoveFromStack(Camera& overlay);

  // --- Size and matrices ---
  // The camera's rect on its target, in pixels: x, y, width, height.
  glm::vec4 PixelRect() const;
  float Aspect() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 WorldToCameraMatrix() const;

  // --- Conversions ---
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  Ray ViewportPointToRay(glm::vec2 viewportPoint) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 worldPoint) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewportPoint) const;
  glm::vec3 ScreenToViewportPoint(glm::vec3 screenPoint) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewportPoint) const;

  // The first active and enabled camera tagged "MainCamera" in scene order, or none.
  static Camera* Main(SceneWorld& world);
  // Every active and enabled camera, by depth (ties in scene order).
  static void AllCameras(SceneWorld& world, std::vector<Camera*>& cameras);

 protected:
  void OnDestroy() override;

 private:
  // The camera-space point at a viewport point and a distance in front.
  glm::vec3 ViewportToCamera(glm::vec2 viewport, float distance) const;

  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  int cullingMask_ = -1;
  glm::vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<RenderTexture> targetTexture_;
  CameraRenderType renderType_ = CameraRenderType::Base;
  NotCopied<std::vector<Camera*>> stack_;
  NotCopied<Camera*> base_;  // the base camera whose stack holds this overlay
};

}  // namespace Velmora::Platform

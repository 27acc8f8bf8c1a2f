#pragma once
// Draws a scene world with a renderer: every base camera by depth (those that draw into a render
// texture first, so the UI can show their pictures), each followed by its stack of overlay
// cameras, which keep its picture and clear only depth; then the world's 2D UI. A camera draws
// the mesh renderers on the layers in its culling mask whose boxes reach into its view, the opaque
// ones first, lit by the first active light of the world, then the particles of the particle
// renderers on those layers, at most the particle budget of them. Meshes whose material is a
// shadow are left out while shadows are off.
#include <glm/vec4.hpp>
#include <limits>
#include <vector>

#include "Platform/Render/UiDrawList.h"
#include "Platform/Render/UiDrawListBuilder.h"

namespace Velmora::Platform {

class Camera;
class IRenderer;
class Light;
class MeshRenderer;
class ParticleRenderer;
class SceneWorld;

class SceneRenderer {
 public:
  explicit SceneRenderer(IRenderer& renderer) : renderer_(renderer) {}

  // What a base camera on the screen clears to.
  glm::vec4 BackgroundColor() const { return background_; }
  void SetBackgroundColor(glm::vec4 color) { background_ = color; }
  UiDrawListBuilder& UiBuilder() { return uiBuilder_; }
  // The most particles a camera draws in a frame, in the order of the tree; those past it are
  // left out (below 0: none drawn).
  int ParticleBudget() const { return particleBudget_; }
  void SetParticleBudget(int particles) { particleBudget_ = particles; }
  bool DrawsShadows() const { return shadows_; }
  void SetDrawsShadows(bool shadows) { shadows_ = shadows; }

  // One frame of the world's cameras and (when it has a UI system) its canvases, from the UI
  // system's last pass.
  void Render(SceneWorld& world);

  // The 2D draw list of the last frame.
  const UiDrawList& LastUi() const { return ui_; }

 private:
  void DrawCamera(const Camera& camera, bool clearColor);
  void DrawParticles(const Camera& camera);

  IRenderer& renderer_;
  glm::vec4 background_{0.18f, 0.2f, 0.24f, 1.0f};
  UiDrawListBuilder uiBuilder_;
  UiDrawList ui_;
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<ParticleRenderer*> particles_;
  int particleBudget_ = std::numeric_limits<int>::max();
  bool shadows_ = true;
  std::vector<Light*> lights_;
};

}  // namespace Velmora::Platform

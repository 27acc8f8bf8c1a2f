/*
 * Walks the active objects of a world once per frame, gathers what can be drawn into lists, and
 * turns those into renderer calls. Render fills and orders the lists before the first camera
 * draws, because DrawCamera and DrawParticles read them again for each camera. A camera with a
 * viewport becomes a pass: the meshes that survive the layer, shadow and view tests, then the
 * particles. The UI follows the passes, and all of it runs between BeginFrame and EndFrame.
 */
#include "Platform/Render/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "Platform/Graphics/Light.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Particles/ParticleRenderer.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Platform {

namespace {

// What a frame draws, in one walk of the tree: the meshes, the lights and the cameras (as
// Camera::AllCameras finds them).
struct Drawn {
  std::vector<MeshRenderer*>& meshes;
  std::vector<ParticleRenderer*>& particles;
  std::vector<Light*>& lights;
  std::vector<Camera*>& cameras;
};

void Collect(const std::vector<std::shared_ptr<SceneObject>>& objects, const Drawn& out) {
  for (const auto& object : objects) {
    // An inactive object ends the descent, so its children are not looked at either.
    if (!object->ActiveInHierarchy()) continue;
    object->GetComponents(out.meshes);
    object->GetComponents(out.particles);
    object->GetComponents(out.lights);
    if (auto* camera = object->GetComponent<Camera>(); camera != nullptr && camera->IsActiveAndEnabled())
      out.cameras.push_back(camera);
    Collect(object->Children(), out);
  }
}

// Whether a mesh's box, under `toClip` (its model, the camera's view and projection), lies wholly
// beyond one side of the view volume, so that none of it can be seen.
bool OutOfView(const glm::mat4& toClip, const Bounds& bounds) {
  const glm::vec3 lo = bounds.Min(), hi = bounds.Max();
  unsigned beyondAll = 0x3f;
  for (int corner = 0; corner < 8 && beyondAll != 0; ++corner) {
    const glm::vec4 p = toClip * glm::vec4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                           corner & 4 ? hi.z : lo.z, 1.0f);
    // One bit per side of the view volume, and the AND keeps the sides that all corners so far lie
    // beyond. With w = 1, corners at x = -3 and x = 3 give 1 and 2, which leave 0: the box spans
    // the view and is kept. Comparing with w instead of dividing by it also works for corners
    // behind the camera.
    beyondAll &= (p.x < -p.w ? 1U : 0U) | (p.x > p.w ? 2U : 0U) | (p.y < -p.w ? 4U : 0U) |
                 (p.y > p.w ? 8U : 0U) | (p.z < -p.w ? 16U : 0U) | (p.z > p.w ? 32U : 0U);
  }
  return beyondAll != 0;
}

// A mesh without a material counts as opaque.
bool SeeThrough(const MeshRenderer* mesh) {
  return mesh->SharedMaterial() != nullptr && mesh->SharedMaterial()->Transparent();
}

}  // namespace

void SceneRenderer::Render(SceneWorld& world) {
  const ScreenInfo& screen = world.GetScreen();
  renderer_.BeginFrame(screen.width, screen.height);
  meshes_.clear();
  particles_.clear();
  lights_.clear();
  cameras_.clear();
  const Drawn drawn{meshes_, particles_, lights_, cameras_};
  for (const auto& scene : world.Scenes()) Collect(scene->RootObjects(), drawn);
  // Walked last, so a light here counts when no light gathered before it is enabled, and its
  // particles are the last to get a share of the budget.
  Collect(world.PersistentScene().RootObjects(), drawn);
  // The see-through ones last, each kind in the order of the tree.
  std::stable_partition(meshes_.begin(), meshes_.end(),
                        [](const MeshRenderer* mesh) { return !SeeThrough(mesh); });

  // Stable, so cameras of equal depth stay in the order of the tree.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  // Render textures first, keeping the order by depth within each group.
  std::stable_partition(cameras_.begin(), cameras_.end(),
                        [](const Camera* camera) { return camera->TargetTexture() != nullptr; });
  for (const Camera* camera : cameras_) {
    // Overlay cameras are in the list too, but they draw through the stack of a base camera. The
    // stack is not filtered by Collect, hence the checks on each overlay below.
    if (camera->RenderType() != CameraRenderType::Base) continue;
    DrawCamera(*camera, true);
    for (const Camera* overlay : camera->Stack())
      if (overlay->IsActiveAndEnabled() && !overlay->IsDestroyed()) DrawCamera(*overlay, false);
  }

  // Cleared even when the world has no UI system, so that LastUi does not return an earlier
  // frame's list.
  ui_.Clear();
  if (const Gui::GuiSystem* gui = Gui::GuiSystem::For(world)) {
    uiBuilder_.Build(*gui, ui_);
    renderer_.DrawUi(ui_);
  }
  renderer_.EndFrame();
}

void SceneRenderer::DrawCamera(const Camera& camera, bool clearColor) {
  const glm::vec4 rect = camera.PixelRect();
  RenderPass pass;
  pass.target = camera.TargetTexture().get();
  pass.viewport = glm::ivec4(glm::round(rect));
  // Tested after rounding and before BeginPass: a viewport 0.4 pixels wide becomes 0 and opens no
  // pass.
  if (pass.viewport.z <= 0 || pass.viewport.w <= 0) return;
  pass.clearColor = clearColor;
  // A render texture keeps transparent what the camera does not cover, for the UI to show over.
  pass.clearColorValue = pass.target != nullptr ? glm::vec4(0.0f) : background_;
  // An overlay clears depth as well, so what the base camera drew cannot hide its meshes.
  pass.clearDepth = true;
  pass.camera.view = camera.WorldToCameraMatrix();
  pass.camera.projection = camera.ProjectionMatrix();
  pass.camera.position = camera.GetTransform().Position();
  // Collect takes lights whether enabled or not, so that is checked here. With none enabled, the
  // pass keeps its light empty.
  for (const Light* light : lights_)
    if (light->Enabled()) {
      pass.light = PassLight{light->TowardsLight(), light->Color(), light->AmbientColor()};
      break;
    }
  renderer_.BeginPass(pass);
  const glm::mat4 viewProjection = pass.camera.projection * pass.camera.view;
  for (const MeshRenderer* mesh : meshes_) {
    if (!mesh->IsVisibleTo(camera.CullingMask())) continue;
    if (!shadows_ && mesh->SharedMaterial() != nullptr && mesh->SharedMaterial()->IsShadow()) continue;
    const glm::mat4& model = mesh->GetTransform().LocalToWorldMatrix();
    if (OutOfView(viewProjection * model, mesh->GetMesh()->GetBounds())) continue;
    renderer_.DrawMesh(*mesh->GetMesh(), mesh->SharedMaterial().get(), model, mesh->Color());
  }
  DrawParticles(camera);
}

void SceneRenderer::DrawParticles(const Camera& camera) {
  int left = particleBudget_;
  if (left <= 0) return;
  // Squares face the camera: turned as it is.
  const glm::mat4 facing = glm::mat4_cast(camera.GetTransform().Rotation());
  const Mesh& quad = *ParticleRenderer::Quad();
  for (const ParticleRenderer* renderer : particles_) {
    const ParticleSystem* system = renderer->System();
    if (system == nullptr || system->ParticleCount() == 0 || !renderer->IsVisibleTo(camera.CullingMask()))
      continue;
    const Material* material = renderer->SharedMaterial().get();
    for (const Particle& p : system->LiveParticles()) {
      // Counted before the size test, so a particle of size 0 uses up budget too. With a budget of
      // 2 the third particle returns from the whole method, and later systems draw nothing for
      // this camera.
      if (left-- <= 0) return;
      const float size = system->SizeOf(p);
      if (size <= 0.0f) continue;
      // Read from right to left: the square is scaled, spun about its own z axis, turned to the
      // camera and then moved into place. Spinning before the turn keeps it flat to the camera.
      glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position) * facing;
      if (p.rotation != 0.0f) model = glm::rotate(model, glm::radians(p.rotation), {0.0f, 0.0f, 1.0f});
      renderer_.DrawMesh(quad, material, glm::scale(model, glm::vec3(size)), system->ColorOf(p));
    }
  }
}

}  // namespace Velmora::Platform

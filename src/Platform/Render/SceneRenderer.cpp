#include "Platform/Render/SceneRenderer.h"

#include <algorithm>

#include "Platform/Graphics/Light.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Platform {

namespace {

void CollectMeshes(const std::vector<std::shared_ptr<SceneObject>>& objects, std::vector<MeshRenderer*>& out,
                   std::vector<Light*>& lights) {
  for (const auto& object : objects) {
    if (!object->ActiveInHierarchy()) continue;
    object->GetComponents(out);
    object->GetComponents(lights);
    CollectMeshes(object->Children(), out, lights);
  }
}

bool SeeThrough(const MeshRenderer* mesh) {
  return mesh->SharedMaterial() != nullptr && mesh->SharedMaterial()->Transparent();
}

}  // namespace

void SceneRenderer::Render(SceneWorld& world) {
  const ScreenInfo& screen = world.GetScreen();
  renderer_.BeginFrame(screen.width, screen.height);
  meshes_.clear();
  lights_.clear();
  for (const auto& scene : world.Scenes()) CollectMeshes(scene->RootObjects(), meshes_, lights_);
  CollectMeshes(world.PersistentScene().RootObjects(), meshes_, lights_);
  // The see-through ones last, each kind in the order of the tree.
  std::stable_partition(meshes_.begin(), meshes_.end(),
                        [](const MeshRenderer* mesh) { return !SeeThrough(mesh); });

  Camera::AllCameras(world, cameras_);
  // Render textures first, keeping the order by depth within each group.
  std::stable_partition(cameras_.begin(), cameras_.end(),
                        [](const Camera* camera) { return camera->TargetTexture() != nullptr; });
  for (const Camera* camera : cameras_) {
    if (camera->RenderType() != CameraRenderType::Base) continue;
    DrawCamera(*camera, true);
    for (const Camera* overlay : camera->Stack())
      if (overlay->IsActiveAndEnabled() && !overlay->IsDestroyed()) DrawCamera(*overlay, false);
  }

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
  if (pass.viewport.z <= 0 || pass.viewport.w <= 0) return;
  pass.clearColor = clearColor;
  // A render texture keeps transparent what the camera does not cover, for the UI to show over.
  pass.clearColorValue = pass.target != nullptr ? glm::vec4(0.0f) : background_;
  pass.clearDepth = true;
  pass.camera.view = camera.WorldToCameraMatrix();
  pass.camera.projection = camera.ProjectionMatrix();
  pass.camera.position = camera.GetTransform().Position();
  for (const Light* light : lights_)
    if (light->Enabled()) {
      pass.light = PassLight{light->TowardsLight(), light->Color(), light->AmbientColor()};
      break;
    }
  renderer_.BeginPass(pass);
  for (const MeshRenderer* mesh : meshes_) {
    if (!mesh->IsVisibleTo(camera.CullingMask())) continue;
    renderer_.DrawMesh(*mesh->GetMesh(), mesh->SharedMaterial().get(),
                       mesh->GetTransform().LocalToWorldMatrix(), mesh->Color());
  }
}

}  // namespace Velmora::Platform

/*
 * Builds the project's settings in code and puts them into the process-wide container. The Make
 * functions place the templates and the render camera in the scene world, an installer value
 * carries them, and its bindings publish them by type. InstallProjectContext runs the chain with
 * the settings first, so the project's and the audio bindings installed after them can find them.
 */
#include "App/Installers/ProjectSettingsInstaller.h"

#include "App/Installers/SceneTemplates.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Grillhaus::Installers {

namespace {

// The caller builds the instance before this check, so when the type is already bound the new one
// is dropped and the earlier binding stays.
template <class T>
void BindIfMissing(Platform::DiContainer& container, std::shared_ptr<T> object) {
  if (!container.HasBinding<T>()) container.Bind<T>().FromInstance(std::move(object));
}

// A camera a little behind and above the shown object, and the texture the shared images cut up.
UI::RenderImageManager::Settings MakeRenderImageSettings(Platform::SceneWorld& world) {
  // The camera hangs under the template root, and that parent keeps it alive after this function
  // returns; DefaultCamera is only a raw pointer to it.
  auto camera = TemplateRoot(world).CreateChild("RenderImageCamera");
  camera->GetTransform().SetLocalPosition({0, 1, -4});
  UI::RenderImageManager::Settings settings;
  settings.DefaultCamera = &camera->AddComponent<Platform::Camera>();
  settings.RenderTexture = std::make_shared<Platform::RenderTexture>("Render Images", 1024, 1024, 16);
  return settings;
}

}  // namespace

void ProjectSettingsInstaller::InstallBindings(Platform::DiContainer& container) {
  BindIfMissing(container, std::make_shared<ProjectInstaller::Settings>(projectInstaller));
  BindIfMissing(container, std::make_shared<AudioManagerInstaller::Settings>(audioManagerSettings));
  BindIfMissing(container, std::make_shared<UI::RenderImageManager::Settings>(renderImageManagerSettings));
  BindIfMissing(container, tweenSettings);
  BindIfMissing(container, std::make_shared<Platform::MemoryPoolSettings>(memoryPoolSettings));
}

ProjectSettingsInstaller MakeProjectSettings(Platform::SceneWorld& world) {
  ProjectSettingsInstaller settings;
  settings.projectInstaller = MakeProjectTemplates(world);
  settings.audioManagerSettings = MakeAudioTemplates(world);
  settings.renderImageManagerSettings = MakeRenderImageSettings(world);
  return settings;
}

void InstallProjectContext(Platform::DiContainer& container, ProjectInstaller::Environment environment) {
  // Must come before the environment is moved into ProjectInstaller below, because the world is
  // read from it here.
  auto settings = MakeProjectSettings(*environment.world);
  container.Install(settings);
  container.Install<ProjectInstaller>(std::move(environment));
  container.Install<AudioManagerInstaller>();
}

}  // namespace Velmora::Grillhaus::Installers

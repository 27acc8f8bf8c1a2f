#include "App/Installers/ProjectSettingsInstaller.h"

#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus::Installers {

namespace {

template <class T>
void BindIfMissing(Platform::DiContainer& container, std::shared_ptr<T> object) {
  if (!container.HasBinding<T>()) container.Bind<T>().FromInstance(std::move(object));
}

}  // namespace

void ProjectSettingsInstaller::InstallBindings(Platform::DiContainer& container) {
  BindIfMissing(container, std::make_shared<ProjectInstaller::Settings>(projectInstaller));
  BindIfMissing(container, std::make_shared<AudioManagerInstaller::Settings>(audioManagerSettings));
  BindIfMissing(container, tweenSettings);
  BindIfMissing(container, std::make_shared<Platform::MemoryPoolSettings>(memoryPoolSettings));
}

ProjectSettingsInstaller MakeProjectSettings(Platform::SceneWorld& world) {
  ProjectSettingsInstaller settings;
  settings.projectInstaller = MakeProjectTemplates(world);
  settings.audioManagerSettings = MakeAudioTemplates(world);
  return settings;
}

void InstallProjectContext(Platform::DiContainer& container, ProjectInstaller::Environment environment) {
  auto settings = MakeProjectSettings(*environment.world);
  container.Install(settings);
  container.Install<ProjectInstaller>(std::move(environment));
  container.Install<AudioManagerInstaller>();
}

}  // namespace Velmora::Grillhaus::Installers

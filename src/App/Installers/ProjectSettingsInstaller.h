#pragma once
// The settings the process-wide bindings read: the project's templates, the audio templates, the
// render images' camera and texture, the tween defaults and the pools' growth. Each is bound only when its
// type is not bound yet, so a second installation changes nothing.
#include <memory>

#include "App/Installers/AudioManagerInstaller.h"
#include "App/Installers/ProjectInstaller.h"
#include "Platform/DI/Installer.h"
#include "Platform/DI/MemoryPool.h"
#include "UI/Tweening/TweenSettings.h"
#include "UI/Widgets/RenderImages.h"

namespace Velmora::Grillhaus::Installers {

class ProjectSettingsInstaller final : public Platform::Installer {
 public:
  ProjectInstaller::Settings projectInstaller;
  AudioManagerInstaller::Settings audioManagerSettings;
  UI::RenderImageManager::Settings renderImageManagerSettings;
  std::shared_ptr<UI::TweenSettings> tweenSettings = std::make_shared<UI::TweenSettings>();
  Platform::MemoryPoolSettings memoryPoolSettings;

  void InstallBindings(Platform::DiContainer& container) override;
};

// The game's settings: templates made in the world's persistent scene, defaults for the rest.
ProjectSettingsInstaller MakeProjectSettings(Platform::SceneWorld& world);

}  // namespace Velmora::Grillhaus::Installers

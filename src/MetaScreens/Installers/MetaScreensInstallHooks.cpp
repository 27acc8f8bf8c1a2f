#include "MetaScreens/Installers/MetaScreensInstallHooks.h"

#include "MainScene/Installers/MainSceneInstaller.h"
#include "MetaScreens/Installers/MapPageInstaller.h"
#include "Platform/DI/InstallHooks.h"

namespace Velmora::Grillhaus::MetaScreens {

void AddInstallHooks(Platform::InstallHooks& hooks) {
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindMapPage);
}

}  // namespace Velmora::Grillhaus::MetaScreens

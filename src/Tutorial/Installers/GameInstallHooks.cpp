/*
 * Passes one hook collection to the meta screens and then to the services, and each adds its own
 * hooks.
 */
#include "Tutorial/Installers/GameInstallHooks.h"

#include "MetaScreens/Installers/MetaScreensInstallHooks.h"
#include "Platform/DI/InstallHooks.h"
#include "Services/Installers/ServicesInstallHooks.h"

namespace Velmora::Tutorial {

void AddGameInstallHooks(Platform::InstallHooks& hooks) {
  Grillhaus::MetaScreens::AddInstallHooks(hooks);
  Grillhaus::Services::AddInstallHooks(hooks);
}

}  // namespace Velmora::Tutorial

/*
 * Gathers the back-end and platform service hooks into one call, so the caller needs to know a
 * single function.
 */
#include "Services/Installers/ServicesInstallHooks.h"

#include "Platform/DI/InstallHooks.h"
#include "Services/Installers/BackendInstallHooks.h"
#include "Services/Installers/PlatformServicesInstallHooks.h"

namespace Velmora::Grillhaus::Services {

void AddInstallHooks(Platform::InstallHooks& hooks) {
  AddBackendInstallHooks(hooks);
  AddPlatformServicesInstallHooks(hooks);
}

}  // namespace Velmora::Grillhaus::Services

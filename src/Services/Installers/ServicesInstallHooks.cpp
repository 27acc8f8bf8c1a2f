#include "Services/Installers/ServicesInstallHooks.h"

#include "Platform/DI/InstallHooks.h"

namespace Velmora::Grillhaus::Services {

void AddInstallHooks(Platform::InstallHooks& /*hooks*/) {}

}  // namespace Velmora::Grillhaus::Services

#include "MetaScreens/Installers/MetaScreensInstallHooks.h"

#include "Platform/DI/InstallHooks.h"

namespace Velmora::Grillhaus::MetaScreens {

void AddInstallHooks(Platform::InstallHooks& /*hooks*/) {}

}  // namespace Velmora::Grillhaus::MetaScreens

#pragma once
// Where the platform services bind: the Firebase wrapper among the model's early services, and,
// in builds with the debug menu, the console's options for the process and the debug menu's
// object in the main scene.
namespace Velmora::Platform {
class InstallHooks;
}

namespace Velmora::Grillhaus::Services {

void AddPlatformServicesInstallHooks(Platform::InstallHooks& hooks);

}  // namespace Velmora::Grillhaus::Services

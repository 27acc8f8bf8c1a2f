#pragma once
// What the platform services add to the game's containers: the back-end client, Firebase, the
// link router, local notifications and the debug tools, at the points where the process and the
// scenes bind them.
namespace Velmora::Platform {
class InstallHooks;
}

namespace Velmora::Grillhaus::Services {

void AddInstallHooks(Platform::InstallHooks& hooks);

}  // namespace Velmora::Grillhaus::Services

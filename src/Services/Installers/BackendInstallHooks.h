#pragma once
// What the back-end client adds to the process-wide container, between the rewarded videos'
// adapter and the analytics fan-out: the native side's stand-in with the screen its videos play
// on, the client, its settings asset and the integration component made from its template.
namespace Velmora::Platform {
class InstallHooks;
}

namespace Velmora::Grillhaus::Services {

void AddBackendInstallHooks(Platform::InstallHooks& hooks);

}  // namespace Velmora::Grillhaus::Services

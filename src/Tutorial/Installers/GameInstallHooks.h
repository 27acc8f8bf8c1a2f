#pragma once
// The hooks of every library above the main scene (meta screens, platform services, tutorials):
// what the game's entry and the tests of the whole game install.
namespace Velmora::Platform {
class InstallHooks;
}

namespace Velmora::Tutorial {

void AddGameInstallHooks(Platform::InstallHooks& hooks);

}  // namespace Velmora::Tutorial

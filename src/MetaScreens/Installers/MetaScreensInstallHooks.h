#pragma once
// What the meta screens add to the game's containers: their page controllers in the main scene,
// each under its page id.
namespace Velmora::Platform {
class InstallHooks;
}

namespace Velmora::Grillhaus::MetaScreens {

void AddInstallHooks(Platform::InstallHooks& hooks);

}  // namespace Velmora::Grillhaus::MetaScreens

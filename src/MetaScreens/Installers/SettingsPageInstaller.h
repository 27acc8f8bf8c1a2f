#pragma once
// Gives the factory screen its settings page, in the main scene's container.
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::MetaScreens {

void BindSettingsPage(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::MetaScreens

#pragma once
// Binds the map page under its page id in the main scene's container.
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::MetaScreens {

void BindMapPage(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::MetaScreens

#pragma once
// Binds the super-manager page under its page id in the main scene's container.
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::MetaScreens {

void BindSuperManagerPage(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::MetaScreens

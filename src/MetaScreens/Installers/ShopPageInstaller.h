#pragma once
// Binds the shop page under its page id in the main scene's container, with what its cells read.
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::MetaScreens {

void BindShopPage(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::MetaScreens

#pragma once
// Binds the shop's popups that other screens open too (the get-super-cash prompt) in the main
// scene's container.
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::MetaScreens {

void BindShopPopups(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::MetaScreens

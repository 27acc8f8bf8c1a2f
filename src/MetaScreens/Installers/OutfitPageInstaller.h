#pragma once
// Binds the outfits and chest pages under their page ids in the main scene's container.
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::MetaScreens {

void BindOutfitPages(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::MetaScreens

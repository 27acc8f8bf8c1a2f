#pragma once
// Binds the boost overview page under its page id in the main scene's container.
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::MetaScreens {

void BindBoostOverviewPage(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::MetaScreens

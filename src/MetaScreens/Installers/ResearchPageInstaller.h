#pragma once
// Binds the research page under its page id in the main scene's container.
namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Grillhaus::MetaScreens {

void BindResearchPage(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::MetaScreens

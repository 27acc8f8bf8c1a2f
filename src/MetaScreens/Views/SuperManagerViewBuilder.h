#pragma once
// Builds the super-manager page's view with its info panel.
namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::MetaScreens::Views {

class SuperManagerView;

SuperManagerView& BuildSuperManagerView(Velmora::Platform::Scene& scene,
                                        Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Views

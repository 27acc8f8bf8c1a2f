#pragma once
// Builds the research page's view with its panels, hidden until its controller shows it.
namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::MetaScreens::Views {

class ResearchView;

ResearchView& BuildResearchView(Velmora::Platform::Scene& scene, Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Views

#pragma once
// Binds the factory screen in a main scene container: its view, built in the scene with every
// page panel given the container's services, and its controller with whatever services the
// containers hold (a service nobody binds yet stays empty, and the screen goes without it).
#include <functional>

namespace Velmora::Platform {
class DiContainer;
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::UI {
class ViewPanel;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

// Pages of the factory screen that a library above the main scene builds, bound in the main
// scene's container; the screen keeps its plain page where none is given. Each is made under the
// screen's root, in the plain page's place, before the screen is injected.
struct FactoryScreenPages {
  using Builder = std::function<UI::ViewPanel&(Platform::SceneObject& root, Platform::TweenRunner& runner)>;
  Builder settings;
  Builder objectives;
};

void BindFactoryScreen(Platform::DiContainer& container);

}  // namespace Velmora::Grillhaus::Scenes::MainScene

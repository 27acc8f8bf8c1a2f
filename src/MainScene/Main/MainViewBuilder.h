#pragma once
// Makes the main scene's root view from code: a screen canvas in front of the factory screen with
// the currency header (the idle rate, the stage's cash, super cash), the top bar's buttons and the
// tutorial's task notice, which waits beside the screen until it is shown.
#include <string>

namespace Velmora::Platform {
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class MainView;

class MainViewBuilder {
 public:
  static constexpr int HeaderCells = 3;

  // The view on a new root object `name` of `scene`, its tweens run by `runner`.
  static MainView& Build(Platform::Scene& scene, Platform::TweenRunner& runner,
                         const std::string& name = "MainView");
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

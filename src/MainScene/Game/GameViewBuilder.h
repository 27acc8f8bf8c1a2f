#pragma once
// Makes the factory screen's view in a scene from code: the view's canvas over the factory, the
// nine buttons around the edges, and every page with the parts its panel reads (texts, amounts,
// buttons, lists and their item templates). Every page starts hidden.
#include <string>

namespace Velmora::Platform {
class Scene;
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class GameView;

class GameViewBuilder {
 public:
  // The view on a new root object `name` of `scene`, its panels animated by `runner`.
  static GameView& Build(Platform::Scene& scene, Platform::TweenRunner& runner,
                         const std::string& name = "GameView");
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

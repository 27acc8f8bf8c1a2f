#pragma once
// Makes the factory screen's on-screen layer from code: the layer over the whole screen, one
// list per kind of widget, and each list's item template with the parts its widget reads. The
// templates sit inactive under the layer's "Templates", outside every list, since a list's items
// are what sits below it. Lists are drawn in order: tags and gauges first, buttons on top.
#include <string>

namespace Velmora::Platform {
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class GamePlayPanel;

class GamePlayPanelBuilder {
 public:
  // The layer on a new child `name` of `parent` (the factory screen's root), stretched over it.
  static GamePlayPanel& Build(Platform::SceneObject& parent, Platform::TweenRunner& runner,
                              const std::string& name = "GamePlayPanel");
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

#pragma once
// The factory screen's managers page and department overview as the kit draws them. Object
// names are stable: tests and tools press buttons by their paths ("InGameManagerPanel/Card/
// Content/Hire").
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform {
class TweenRunner;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameManagerPanel;
class InGameOverviewPanel;

// Row and toggle templates go under `templates`.
InGameManagerPanel& BuildManagersPage(Platform::SceneObject& root, Platform::SceneObject& templates,
                                      Platform::TweenRunner& runner);
InGameOverviewPanel& BuildOverviewPage(Platform::SceneObject& root, Platform::SceneObject& templates,
                                       Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

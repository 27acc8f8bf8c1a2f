#pragma once
// A line's name as the player reads it, from the text tables ("Line 2", "Lift", "Warehouse"),
// never its node id.
#include <string>
#include <vector>

namespace Velmora::Platform::Gui {
class Text;
}

namespace Velmora::Mintwell {
class NodeFactoryCollection;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

struct LineName {
  std::string key;
  std::vector<std::string> parameters;
};

// The text key of the line `nodeId` of the active stage; empty when the stage has no such line.
LineName LineNameOf(const Mintwell::NodeFactoryCollection& nodeFactories, const std::string& nodeId);

// Shows `name` through the formatted label on the text's object, so that a language switch
// redraws it; a text without one shows the key.
void ShowLineName(Platform::Gui::Text& text, const LineName& name);

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

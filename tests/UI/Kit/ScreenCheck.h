#pragma once
// Checks a screen as a player reads it, on the rectangles the UI system laid out: every text and
// button lies inside its parent, crosses none of its siblings and stays in the window; every text
// fits its rectangle, is at least the theme's smallest size and reads on what is drawn behind it
// at 4.5:1. A finding names the object by its path and the rule it breaks.
#include <string>
#include <vector>

#include "Platform/Gui/Geometry.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::UI::Kit::Testing {

struct ScreenCheckOptions {
  Platform::Gui::Rect window;
};

// The findings for the visible parts at and below `root` (a screen canvas).
std::vector<std::string> CheckScreen(const Platform::SceneObject& root, const ScreenCheckOptions& options);

// The parts that follow the factory keep apart from each other and from the screen's fixed
// buttons, and wholly inside the window: parts that cross or fall partly off it, measured by all
// that each draws, among the visible parts that reach into the window.
std::vector<std::string> CheckApart(const std::vector<const Platform::SceneObject*>& parts,
                                    const std::vector<const Platform::SceneObject*>& fixed,
                                    const Platform::Gui::Rect& window);

// A path from the root object, for messages ("GameView/InGameLevelUpPanel/Card/Header/Title").
std::string PathOf(const Platform::SceneObject& object);
// The rectangle in window pixels.
Platform::Gui::Rect ScreenRect(const Platform::SceneObject& object);
// Whether the object is drawn: active, and no canvas group above it fades it out.
bool IsVisible(const Platform::SceneObject& object);

}  // namespace Velmora::UI::Kit::Testing

#pragma once
// The stage in a window until the factory scene exists: a box per worker on each floor (lit
// where the worker is unlocked), the elevator's shaft beside them and the warehouse below, under
// a perspective camera, with an empty UI canvas on top and the debug overlay on F1.
#include <functional>
#include <optional>

namespace Velmora::Platform {
class GameLoop;
class Window;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class NodeFactory;
}

namespace Velmora::Grillhaus {

// Runs until the window closes or `seconds` of play have passed; `play` runs once per frame
// with the frame's milliseconds. Returns the seconds played.
double RunStageWindow(Platform::Window& window, Platform::GameLoop& loop, Mintwell::NodeFactory& stage,
                      const std::function<void(int)>& play, std::optional<int> seconds);

}  // namespace Velmora::Grillhaus

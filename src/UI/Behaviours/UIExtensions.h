#pragma once
// Helpers of the button behaviours: a transform's direct children, and a copy of an image's
// look onto another object.
#include <vector>

namespace Velmora::Platform {
class SceneObject;
class Transform;
namespace Gui {
class Image;
}
}  // namespace Velmora::Platform

namespace Velmora::UI {

// A new list of the direct children, in child order.
std::vector<Platform::Transform*> GetChildren(const Platform::Transform& transform);
// The destination's image (added when it has none), raycasts off, showing what the source shows.
Platform::Gui::Image& CloneImage(const Platform::Gui::Image& source, Platform::SceneObject& destination);

}  // namespace Velmora::UI

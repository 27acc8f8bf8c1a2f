#pragma once
// Steps find scene objects by name or path among the active objects of the container's world.
#include <string>

namespace Velmora::Platform {
class DiContainer;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Tutorial {

// None when nothing active is there, or when the container has no world.
Platform::SceneObject* FindActiveObject(Platform::DiContainer* container, const std::string& path);

}  // namespace Velmora::Tutorial

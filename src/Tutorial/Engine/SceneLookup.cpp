/*
 * Looks a path up in the world that the container resolves; a null container, an empty path or a
 * missing world gives null.
 */
#include "Tutorial/Engine/SceneLookup.h"

#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Tutorial {

Platform::SceneObject* FindActiveObject(Platform::DiContainer* container, const std::string& path) {
  if (container == nullptr || path.empty()) return nullptr;
  auto world = container->TryResolve<Platform::SceneWorld>();
  return world ? world->Find(path) : nullptr;
}

}  // namespace Velmora::Tutorial

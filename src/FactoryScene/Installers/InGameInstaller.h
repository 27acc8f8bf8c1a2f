#pragma once
// The factory scene's part of the main scene: the boost summary, the player's operations, the
// in-game driver, the manager controller and the floor stack the scene was built with. The driver shows the
// factory through the IFactorySceneView the main scene binds. Line views and their factories add their blocks
// here as they are built.
#include "Platform/DI/Installer.h"

namespace Velmora::Grillhaus {

class InGameInstaller final : public Velmora::Platform::Installer {
 public:
  // The scene's root object that carries the floor stack.
  static constexpr const char* SceneBuilderObject = "SceneBuilder";

  void InstallBindings(Velmora::Platform::DiContainer& container) override;
};

}  // namespace Velmora::Grillhaus

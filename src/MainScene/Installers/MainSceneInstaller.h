#pragma once
// The main scene's own bindings: the controller factory, the scene root, the scene's tween
// settings, and the view of the factory the in-game driver draws through. The screen's views and
// controllers add their blocks here as they are built; the root controller is the one the scene
// root starts.
#include "Platform/DI/Installer.h"

namespace Velmora::Grillhaus {

class MainSceneInstaller final : public Velmora::Platform::Installer {
 public:
  // Hooks run first, so that what they bind (meta pages, tutorials) wins over the stand-ins.
  static constexpr const char* FirstHookPoint = "Main";
  void InstallBindings(Velmora::Platform::DiContainer& container) override;
};

}  // namespace Velmora::Grillhaus

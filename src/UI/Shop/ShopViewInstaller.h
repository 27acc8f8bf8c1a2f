#pragma once
// The shop screen's scene bindings: the controller factory, the big-number formatter and the
// scene's tween settings. The shop's managers, handlers, model types and the design data stay
// those of the process-wide container (bound by the shop and data installers), so the screen
// shows and changes the one saved shop state rather than a second, unsaved one.
#include "Platform/DI/Installer.h"

namespace Velmora::Mintwell {

class ShopViewInstaller : public Velmora::Platform::Installer {
 public:
  void InstallBindings(Velmora::Platform::DiContainer& container) override;
};

}  // namespace Velmora::Mintwell

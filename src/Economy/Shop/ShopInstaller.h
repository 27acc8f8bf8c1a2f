#pragma once
// The process-wide bindings of the shop: the three handlers, the package manager (initialised
// at order -1, before the group and shelf managers at 0), the daily reward calendar, and the
// model classes made anew on every request. It expects the game clock, the design data, the
// inventories, the rewarded videos, the gacha, instant cash, the simulations, the manager
// collection and the game loop (whose scheduler runs the shop's timers) to be bound.
#include "Platform/DI/Installer.h"

namespace Velmora::Mintwell {

class ShopInstaller : public Velmora::Platform::Installer {
 public:
  void InstallBindings(Velmora::Platform::DiContainer& container) override;
};

}  // namespace Velmora::Mintwell

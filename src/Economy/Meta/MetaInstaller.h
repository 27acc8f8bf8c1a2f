#pragma once
// The process-wide bindings of the meta game: stage prestige (also the node factories' prestige
// multiplier source), the research tree and the outfits, the last two as initialise steps of the
// default order, so the outfit controller listens before the node factories are built. It expects
// the model's bindings (design data, inventories, boosts, simulations, stage containers,
// managers, gacha, barriers, analytics and the random source).
#include "Platform/DI/Installer.h"

namespace Velmora::Mintwell {

class MetaInstaller : public Velmora::Platform::Installer {
 public:
  void InstallBindings(Velmora::Platform::DiContainer& container) override;
};

}  // namespace Velmora::Mintwell

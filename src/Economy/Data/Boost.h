#pragma once
// A boost the player can use: its icon and the ability that using it applies.
#include <memory>
#include <string>

#include "Platform/Assets/DataAsset.h"
#include "Simulation/Design/AbilityAsset.h"

namespace Velmora::Mintwell {

class Boost : public Velmora::Platform::DataAsset {
 public:
  const std::string& Icon() const { return icon; }
  const std::shared_ptr<AbilityAsset>& Ability() const { return ability; }

  std::string icon;
  std::shared_ptr<AbilityAsset> ability;
};

}  // namespace Velmora::Mintwell

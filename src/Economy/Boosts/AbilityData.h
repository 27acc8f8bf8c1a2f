#pragma once
#include <string>

#include "Simulation/Abilities/IAbility.h"

namespace Velmora::Mintwell {

// One registration of the boost registry: what was applied, by whom, under which heading.
struct AbilityData {
  AbilityPtr ability;
  std::string source;
  std::string group;
};

}  // namespace Velmora::Mintwell

#pragma once
// What the offline catch-up counts down chunk by chunk, in this order: the boost registry, the
// ad boost and the managers. The economy implements them; the catch-up sees only these.
#include <cstdint>
#include <vector>

#include "Simulation/Abilities/IAbility.h"
#include "Simulation/IdleCash/IOfflineManager.h"

namespace Velmora::Mintwell {

class IOfflineBoosts {
 public:
  virtual ~IOfflineBoosts() = default;
  virtual std::vector<AbilityPtr> GetAllAbilities() const = 0;
  virtual void TimeElapsed(int64_t ms) = 0;
};

class IOfflineAdBoost {
 public:
  virtual ~IOfflineAdBoost() = default;
  virtual void Tick(int64_t ms) = 0;
};

class IOfflineManagers {
 public:
  virtual ~IOfflineManagers() = default;
  // Steps every manager as if the device's clock read `now`.
  virtual void Tick(int64_t ms, UtcTime now) = 0;
};

}  // namespace Velmora::Mintwell

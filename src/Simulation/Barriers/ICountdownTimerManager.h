#pragma once
// Named countdowns in game-time milliseconds that run down to zero and rest there until their
// owner removes them. Declared here so the simulation's barriers can keep their countdowns in
// the economy's registry without depending on it.
#include <cstdint>
#include <string>

namespace Velmora::Mintwell {

class ICountdownTimerManager {
 public:
  virtual ~ICountdownTimerManager() = default;
  // ArgumentException when the id exists.
  virtual void AddCountdownTimer(const std::string& id, int64_t duration) = 0;
  virtual void RemoveCountdownTimer(const std::string& id) = 0;
  // The remaining milliseconds; 0 for an id that does not exist.
  virtual int64_t GetCountdownTimerDuration(const std::string& id) const = 0;
  virtual bool Contains(const std::string& id) const = 0;
  // Only for an existing id; an absent one is not created.
  virtual void SetCountdownTimerDuration(const std::string& id, int64_t newDuration) = 0;
};

}  // namespace Velmora::Mintwell

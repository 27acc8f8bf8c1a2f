#pragma once
// The pausable clock that simulation loops and the game clock read. It advances by the fixed
// step length at every fixed step unless paused; paused time is never made up.
#include <cstdint>

namespace Velmora::Mintwell {

class ISimulationTimeProvider {
 public:
  virtual ~ISimulationTimeProvider() = default;
  virtual bool Paused() const = 0;
  virtual void SetPaused(bool paused) = 0;
  // Seconds since the app started.
  virtual double GetTime() const = 0;
  // The same time in whole nanoseconds: exact however long the app runs.
  virtual int64_t GetTimeNanoseconds() const = 0;
  // Stops the clock for good.
  virtual void Dispose() = 0;
};

}  // namespace Velmora::Mintwell

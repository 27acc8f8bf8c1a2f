#pragma once
// The clock that follows the game loop's fixed steps. Time is kept in integer nanoseconds so
// that hours or weeks of uptime neither make frame lengths jitter nor freeze the clock.
#include <cstdint>

#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Simulation/Runtime/ISimulationTimeProvider.h"

namespace Velmora::Mintwell {

class DefaultSimulationTimeProvider final : public ISimulationTimeProvider {
 public:
  // Starts at the loop's current fixed time.
  explicit DefaultSimulationTimeProvider(Velmora::Platform::GameLoop& loop);
  ~DefaultSimulationTimeProvider() override;
  // The fixed-step callback holds this object's address.
  DefaultSimulationTimeProvider(const DefaultSimulationTimeProvider&) = delete;
  DefaultSimulationTimeProvider& operator=(const DefaultSimulationTimeProvider&) = delete;

  bool Paused() const override { return paused_; }
  void SetPaused(bool paused) override { paused_ = paused; }
  double GetTime() const override { return static_cast<double>(nanoseconds_) / 1e9; }
  int64_t GetTimeNanoseconds() const override { return nanoseconds_; }
  void Dispose() override { disposable_.Dispose(); }

 private:
  Velmora::Platform::CompositeDisposable disposable_;
  int64_t nanoseconds_;
  bool paused_ = false;
};

// Seconds to whole nanoseconds, rounded half away from zero.
int64_t ToNanoseconds(double seconds);

}  // namespace Velmora::Mintwell

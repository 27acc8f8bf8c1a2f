/*
 * Sums the loop's fixed steps into an integer nanosecond count, rounding each step on its own: a
 * step of 0.02 s adds 20,000,000, and a paused step adds nothing.
 */
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"

#include <cmath>

namespace Velmora::Mintwell {

int64_t ToNanoseconds(double seconds) { return std::llround(seconds * 1e9); }

DefaultSimulationTimeProvider::DefaultSimulationTimeProvider(Velmora::Platform::GameLoop& loop)
    : nanoseconds_(ToNanoseconds(loop.FixedTime())) {
  disposable_.Add(loop.SubscribeFixedUpdate([this, &loop] {
    if (!paused_) nanoseconds_ += ToNanoseconds(loop.FixedDeltaTime());
  }));
}

DefaultSimulationTimeProvider::~DefaultSimulationTimeProvider() { disposable_.Dispose(); }

}  // namespace Velmora::Mintwell

#pragma once
// The barrier in front of a stage-graph node: a removal cost in the stage currency and a
// countdown; a node stands behind a barrier when its duration is above zero.
#include <cstdint>

#include "Simulation/Numbers/BigIntegerByteArray.h"

namespace Velmora::Mintwell {

struct Barrier {
  BigIntegerByteArray cost;
  int64_t duration = 0;
  float superCashCostFactor = 0;

  Barrier() = default;
  Barrier(const Velmora::Platform::BigInteger& cost, int64_t duration, float superCashCostFactor)
      : cost(cost), duration(duration), superCashCostFactor(superCashCostFactor) {}

  Velmora::Platform::BigInteger Cost() const { return cost.ToBigInteger(); }
  int64_t Duration() const { return duration; }
  float SuperCashCostFactor() const { return superCashCostFactor; }
};

}  // namespace Velmora::Mintwell

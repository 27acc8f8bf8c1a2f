/*
 * Computes the elevator's unloading time and its count of unlocked floors, where a null link or
 * one without an upstream node is passed over.
 */
#include "Simulation/Nodes/TransportWorkerNode.h"

namespace Velmora::Mintwell {

int64_t TransportWorkerNode::UnloadingTimeEstimate() {
  return TransferTimeEstimateOf(ResourceValue().Amount(), UnloadingSpeed());
}

int32_t TransportWorkerNode::NumOfFloorUnlocked() const {
  int32_t floors = 0;
  for (const auto& link : inputs()) {
    const auto upstream = link ? link->Upstream() : nullptr;
    if (upstream && upstream->Level() > 0) ++floors;
  }
  return floors;
}

}  // namespace Velmora::Mintwell

#include "Simulation/Nodes/TransportWorkerNode.h"

namespace Velmora::Mintwell {

int64_t TransportWorkerNode::UnloadingTimeEstimate() {
  return TransferTimeEstimateOf(ResourceValue().Amount(), UnloadingSpeed());
}

}  // namespace Velmora::Mintwell

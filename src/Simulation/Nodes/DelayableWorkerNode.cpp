#include "Simulation/Nodes/DelayableWorkerNode.h"

namespace Velmora::Mintwell {

void DelayableWorkerNode::Step(int64_t ms) {
  if (!delay_) {
    WorkerNode::Step(ms);
    return;
  }
  DelayElapsed += ms;
  if (DelayElapsed < DelayDuration) return;
  delay_ = false;
  WorkerNode::Step(DelayElapsed - DelayDuration);
}

}  // namespace Velmora::Mintwell

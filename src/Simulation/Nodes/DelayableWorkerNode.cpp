/*
 * Withholds time from the base worker until the accumulated steps reach the delay.
 */
#include "Simulation/Nodes/DelayableWorkerNode.h"

namespace Velmora::Mintwell {

void DelayableWorkerNode::Step(int64_t ms) {
  if (!delay_) {
    WorkerNode::Step(ms);
    return;
  }
  delayElapsed_ += ms;
  if (delayElapsed_ < delayDuration_) return;
  delay_ = false;
  // With a delay of 1000, 900 elapsed and a step of 300, the worker receives the remaining 200.
  WorkerNode::Step(delayElapsed_ - delayDuration_);
}

void DelayableWorkerNode::RestoreDelayElapsed(int64_t ms) {
  delayElapsed_ = ms;
  delay_ = delayElapsed_ < delayDuration_;
}

}  // namespace Velmora::Mintwell

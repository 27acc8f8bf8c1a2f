#pragma once
// A worker that waits a set time before its first cycle, then works like any worker.
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {

class DelayableWorkerNode final : public WorkerNode {
 public:
  using WorkerNode::WorkerNode;

  void Step(int64_t ms) override;

  int64_t DelayElapsed() const { return delayElapsed_; }
  int64_t DelayDuration() const { return delayDuration_; }
  void SetDelayDuration(int64_t ms) { delayDuration_ = ms; }
  int64_t LoopDelayDuration() const { return loopDelayDuration_; }  // kept for the saved form
  void SetLoopDelayDuration(int64_t ms) { loopDelayDuration_ = ms; }
  // A saved wait, given after its duration: the worker waits on from there.
  void RestoreDelayElapsed(int64_t ms);

  class Factory : public WorkerNode::Factory {
   public:
    using WorkerNode::Factory::Factory;
    std::shared_ptr<DelayableWorkerNode> Create(const AttributeEffects& effects) const {
      return WorkerKindFactory<DelayableWorkerNode>(Container()).Create(effects);
    }
  };

 private:
  int64_t delayElapsed_ = 0;
  int64_t delayDuration_ = 0;
  int64_t loopDelayDuration_ = 0;
  bool delay_ = true;
};

}  // namespace Velmora::Mintwell

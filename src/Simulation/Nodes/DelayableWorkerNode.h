#pragma once
// A worker that waits a set time before its first cycle, then works like any worker.
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {

class DelayableWorkerNode final : public WorkerNode {
 public:
  using WorkerNode::WorkerNode;

  void Step(int64_t ms) override;

  int64_t DelayElapsed = 0;
  int64_t DelayDuration = 0;
  int64_t LoopDelayDuration = 0;  // kept for the saved form; nothing reads it

  class Factory : public WorkerNode::Factory {
   public:
    using WorkerNode::Factory::Factory;
    std::shared_ptr<DelayableWorkerNode> Create(const AttributeEffects& effects) const {
      return WorkerKindFactory<DelayableWorkerNode>(Container()).Create(effects);
    }
  };

 private:
  bool delay_ = true;
};

}  // namespace Velmora::Mintwell

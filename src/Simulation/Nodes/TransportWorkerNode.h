#pragma once
// The elevator: one worker whose inputs are the floors' storages in floor order. It collects
// floor after floor until it is full or has passed the last, then unloads at its storage.
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {

class TransportWorkerNode final : public WorkerNode {
 public:
  using WorkerNode::WorkerNode;

  NodeType Type() const override { return NodeType::Elevator; }
  void SetActiveManager(const ManagerPtr& manager) override { AssignManagerAndActivate(manager); }
  void Step(int64_t ms) override { StepAndRestWithoutManager(ms); }

  float InputDistance() const { return InputDistanceOf(); }
  float OutputDistance() const { return OutputDistanceOf(); }
  int64_t MovingTimeEstimate() const { return MovingTimeEstimateOf(); }
  int64_t LoadingTimeEstimate() const { return TransferTimeEstimateOf(Capacity(), LoadingSpeed()); }
  // Timed from the current load, not the capacity.
  int64_t UnloadingTimeEstimate();
  // The floors built so far: the inputs whose storage has come up from level 0.
  int32_t NumOfFloorUnlocked() const;

  class Factory : public WorkerNode::Factory {
   public:
    using WorkerNode::Factory::Factory;
    std::shared_ptr<TransportWorkerNode> Create(const AttributeEffects& effects) const {
      return WorkerKindFactory<TransportWorkerNode>(Container()).Create(effects);
    }
  };
};

}  // namespace Velmora::Mintwell

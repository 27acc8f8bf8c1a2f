#pragma once
// One worker of a production floor; without a manager a worker makes one cycle per tap and rests.
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {

class ProductionWorkerNode final : public WorkerNode {
 public:
  using WorkerNode::WorkerNode;

  void SetActiveManager(const ManagerPtr& manager) override { AssignManagerAndActivate(manager); }
  void Step(int64_t ms) override;

  // What the factory scene draws from.
  float InputDistance() const { return InputDistanceOf(); }
  float OutputDistance() const { return OutputDistanceOf(); }
  float MovingProgress() const;
  float StateProgress() const;
  int64_t MovingTimeEstimate() const { return MovingTimeEstimateOf(); }
  int64_t LoadingTimeEstimate() const { return TransferTimeEstimateOf(Capacity(), LoadingSpeed()); }
  int64_t UnloadingTimeEstimate() const { return TransferTimeEstimateOf(Capacity(), UnloadingSpeed()); }
  // Share of the whole cycle done.
  float TotalProgress() const;

  class Factory : public WorkerNode::Factory {
   public:
    using WorkerNode::Factory::Factory;
    std::shared_ptr<ProductionWorkerNode> Create(const AttributeEffects& effects) const {
      return WorkerKindFactory<ProductionWorkerNode>(Container()).Create(effects);
    }
  };
};

}  // namespace Velmora::Mintwell

#pragma once
// One warehouse cart: carries from the elevator's storage to the stage's sink.
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {

class WarehouseWorkerNode final : public WorkerNode {
 public:
  using WorkerNode::WorkerNode;

  void SetActiveManager(const ManagerPtr& manager) override { AssignManagerAndActivate(manager); }
  void Step(int64_t ms) override {
    if (!Locked()) StepAndRestWithoutManager(ms);
  }

  class Factory : public WorkerNode::Factory {
   public:
    using WorkerNode::Factory::Factory;
    std::shared_ptr<WarehouseWorkerNode> Create(const AttributeEffects& effects) const {
      return WorkerKindFactory<WarehouseWorkerNode>(Container()).Create(effects);
    }
  };
};

}  // namespace Velmora::Mintwell

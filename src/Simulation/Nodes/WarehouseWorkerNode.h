#pragma once
// One warehouse cart: carries from the elevator's storage to the stage's sink. Locked carts lie
// beyond the warehouse's worker count and take no part.
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {

class WarehouseWorkerNode final : public WorkerNode {
 public:
  using WorkerNode::WorkerNode;

  void SetActiveManager(const ManagerPtr& manager) override { AssignManagerAndActivate(manager); }
  void Step(int64_t ms) override {
    if (!locked_) StepAndRestWithoutManager(ms);
  }
  virtual bool Locked() const { return locked_; }
  virtual void SetLocked(bool locked) { locked_ = locked; }

  class Factory : public WorkerNode::Factory {
   public:
    using WorkerNode::Factory::Factory;
    std::shared_ptr<WarehouseWorkerNode> Create(const AttributeEffects& effects) const {
      return WorkerKindFactory<WarehouseWorkerNode>(Container()).Create(effects);
    }
  };

 private:
  bool locked_ = true;
};

}  // namespace Velmora::Mintwell

#pragma once
// A production floor: its unlocked workers form a roster that is stepped staggered, so that
// each follower stays a sixth of a leg behind the worker before it.
#include <memory>
#include <vector>

#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"

namespace Velmora::Mintwell {

class ProductionCompositeNode final : public CompositeNode {
 public:
  using CompositeNode::CompositeNode;

  NodeType Type() const override { return NodeType::Mine; }
  // Only the roster counts: before the first step nobody does.
  bool Active() const override;
  void SetActive(bool active) override;
  void Step(int64_t ms) override;

  // The children that were unlocked when the roster was last rebuilt.
  const std::vector<std::shared_ptr<ProductionWorkerNode>>& ActiveNodes() const { return activeNodes_; }

  class Factory : public CompositeNode::Factory {
   public:
    using CompositeNode::Factory::Factory;
    std::shared_ptr<ProductionCompositeNode> Create() const {
      return std::make_shared<ProductionCompositeNode>(Container());
    }
  };

 private:
  void RebuildRoster();

  std::vector<std::shared_ptr<ProductionWorkerNode>> activeNodes_;
  bool newLoop_ = true;
};

}  // namespace Velmora::Mintwell

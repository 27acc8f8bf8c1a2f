#pragma once
// The warehouse carts as one machine. Carts are not spaced: every unlocked cart moves at once.
#include <memory>
#include <vector>

#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"

namespace Velmora::Mintwell {

class WarehouseCompositeNode final : public CompositeNode {
 public:
  using CompositeNode::CompositeNode;

  NodeType Type() const override { return NodeType::Warehouse; }
  // True when an unlocked cart is active; a write reaches every cart, locked or not.
  bool Active() const override;
  void SetActive(bool active) override;
  std::vector<std::shared_ptr<WarehouseWorkerNode>> Workers() const;

  class Factory : public CompositeNode::Factory {
   public:
    using CompositeNode::Factory::Factory;
    std::shared_ptr<WarehouseCompositeNode> Create() const {
      return std::make_shared<WarehouseCompositeNode>(Container());
    }
  };
};

}  // namespace Velmora::Mintwell

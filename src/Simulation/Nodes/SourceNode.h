#pragma once
// Supplies without limit: its output link answers every request in full.
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/NodeKindFactory.h"

namespace Velmora::Mintwell {

class SourceNode : public BaseNode {
 public:
  SourceNode();
  explicit SourceNode(NodeContextPtr container);

  // A source keeps its own output field (-1, unlimited) and has no input amount.
  VLResource InputResource() const override { return VLResource(); }
  void SetInputResource(const VLResource&) override {}
  VLResource OutputResource() const override { return outputResource_; }
  void SetOutputResource(const VLResource& value) override { outputResource_ = value; }

  NodeLinkPtr GetInputLink() override;
  NodeLinkPtr GetOutputLink() override;
  std::unique_ptr<IResource> EstimateFlow(int64_t durationMs) override;

  class Factory : public NodeKindFactory<SourceNode> {
   public:
    using NodeKindFactory::NodeKindFactory;
  };

 private:
  VLResource outputResource_;
};

// The supply at the start of a production floor.
class ProductionSourceNode final : public SourceNode {
 public:
  using SourceNode::SourceNode;
  class Factory : public SourceNode::Factory {
   public:
    using SourceNode::Factory::Factory;
    std::shared_ptr<ProductionSourceNode> Create() const {
      return std::make_shared<ProductionSourceNode>(Container());
    }
  };
};

}  // namespace Velmora::Mintwell

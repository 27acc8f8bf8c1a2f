#pragma once
// A team of workers that share one input and one output. To the graph it is one node with one
// set of links, one level, one manager and one attribute set; its children hold the very same
// link objects and do the walking. Effects, managers and taps fan out to every child.
#include <memory>
#include <vector>

#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/NodeKindFactory.h"

namespace Velmora::Mintwell {

class CompositeNode : public BaseNode {
 public:
  using ChildList = std::vector<std::shared_ptr<BaseNode>>;

  CompositeNode();
  explicit CompositeNode(NodeContextPtr container);

  bool Active() const override;
  void SetActive(bool active) override;
  void ApplyEffects(const AttributeEffects& effects) override;
  void RemoveEffects(const AttributeEffects& effects) override;
  void Reset() override;
  void SetActiveManager(const ManagerPtr& manager) override;
  void DisconnectOutput(const NodePtr& downstream) override;
  void DisconnectInput(const NodePtr& upstream) override;
  NodeLinkPtr ConnectUpstream(const NodePtr& upstream, float weight) override;
  NodeLinkPtr ConnectDownstream(const NodePtr& downstream, float weight) override;
  NodeLinkPtr GetInputLink() override;
  NodeLinkPtr GetOutputLink() override;
  void Step(int64_t ms) override;
  // The first child's estimate times the worker count; a composite without children throws.
  std::unique_ptr<IResource> EstimateFlow(int64_t durationMs) override;
  // A composite passes its flow on unconverted.
  std::unique_ptr<IResource> CalculateBackgroundSimConversionRate(std::unique_ptr<IResource> rate,
                                                                  BackgroundSimMode mode) override;

  // Appends the child and gives it the composite's current links.
  virtual void AddChild(const std::shared_ptr<BaseNode>& node);
  // The removed child keeps its links.
  virtual void RemoveChild(const NodePtr& node);
  const ChildList& Children() const { return children_; }
  void SetChildren(ChildList children) { children_ = std::move(children); }
  // The current "CompositeNode.WorkerCount": how many children work.
  Velmora::Platform::BigInteger WorkerCount() const;

  class Factory : public NodeKindFactory<CompositeNode> {
   public:
    using NodeKindFactory::NodeKindFactory;
  };

 private:
  ChildList children_;
};

}  // namespace Velmora::Mintwell

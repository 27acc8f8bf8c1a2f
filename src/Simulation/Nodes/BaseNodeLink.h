#pragma once
// The base of every link: its two ends, the walking distance and the stage it belongs to.
// The base class moves nothing; each node kind makes the link class that fits it.
#include <memory>
#include <string>

#include "Simulation/Nodes/INodeLink.h"
#include "Simulation/Nodes/NodeContext.h"

namespace Velmora::Mintwell {

class BaseNodeLink : public INodeLink {
 public:
  BaseNodeLink() = default;
  explicit BaseNodeLink(NodeContextPtr container);

  std::shared_ptr<INode> Upstream() const override { return upstream_.lock(); }
  void SetUpstream(const std::shared_ptr<INode>& node) override { upstream_ = node; }
  std::shared_ptr<INode> Downstream() const override { return downstream_.lock(); }
  void SetDownstream(const std::shared_ptr<INode>& node) override { downstream_ = node; }
  float Weight() const override { return weight_; }
  void SetWeight(float weight) override { weight_ = weight; }
  bool SendResource(const VLResource& resource) override;
  VLResource ReceiveResource(const VLResource& requested) override;

  // The saved form: the stage of whichever end is set (remembered), else the stored id.
  const std::string& StageId() const;
  void SetStageId(std::string id) { stageId_ = std::move(id); }
  // The setters find the node in the stage's factory; an id it does not hold changes nothing.
  std::string upStreamNodeId() const;
  void SetUpStreamNodeId(const std::string& id);
  std::string downStreamNodeId() const;
  void SetDownStreamNodeId(const std::string& id);

 protected:
  const NodeContextPtr& Container() const { return container_; }

 private:
  std::shared_ptr<INode> FindInStage(const std::string& nodeId) const;

  NodeContextPtr container_;
  std::weak_ptr<const INodeLookup> nodeFactoryCollection_;
  std::weak_ptr<INode> upstream_;
  std::weak_ptr<INode> downstream_;
  float weight_ = 0;
  mutable std::string stageId_;
};

}  // namespace Velmora::Mintwell

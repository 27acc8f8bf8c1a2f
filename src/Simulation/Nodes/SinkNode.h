#pragma once
// The end of the graph: collects what is delivered and, at each step, emits the sum of the
// frame's deliveries (nothing when it is 0). Emissions reach subscribers only while connected.
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Subject.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/NodeKindFactory.h"

namespace Velmora::Mintwell {

class SinkNode : public BaseNode {
 public:
  SinkNode();
  explicit SinkNode(NodeContextPtr container);

  // The same link object on every call.
  NodeLinkPtr GetInputLink() override;
  NodeLinkPtr GetOutputLink() override;
  void LinkSendResource(const VLResource& resource);
  void Step(int64_t ms) override;

  Velmora::Platform::Disposable Subscribe(Velmora::Platform::Observer<VLResource> observer) const;
  Velmora::Platform::Disposable Subscribe(std::function<void(const VLResource&)> onNext) const;
  // Starts forwarding emissions to subscribers; disposing the result stops it.
  Velmora::Platform::Disposable Connect();

  // Saved and restored with the node; the sink itself never reads it.
  VLResource storageCache;

  class Factory : public NodeKindFactory<SinkNode> {
   public:
    using NodeKindFactory::NodeKindFactory;
  };

 private:
  Velmora::Platform::Subject<VLResource> subject_;
  Velmora::Platform::Subject<VLResource> published_;
  NodeLinkPtr inputLink_;
};

// The stage's root node, where the carts deliver.
class WarehouseSinkNode final : public SinkNode {
 public:
  using SinkNode::SinkNode;
  class Factory : public SinkNode::Factory {
   public:
    using SinkNode::Factory::Factory;
    std::shared_ptr<WarehouseSinkNode> Create() const {
      return std::make_shared<WarehouseSinkNode>(Container());
    }
  };
};

}  // namespace Velmora::Mintwell

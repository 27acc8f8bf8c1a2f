#pragma once
// A waiting line in front of a node: senders (queuers) join at the tail, move toward the head
// at a fixed speed each step, keep one slot apart, and may pass their resource on only after
// they have left the head. No design-data kind maps to it; tools and tests build it by hand.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/BaseNodeLink.h"
#include "Simulation/Nodes/NodeKindFactory.h"

namespace Velmora::Mintwell {

class QueueNode : public BaseNode {
 public:
  using BaseNode::BaseNode;

  // Both directions get a new queue link each call.
  NodeLinkPtr GetInputLink() override;
  NodeLinkPtr GetOutputLink() override;
  // The base step, then the line moves.
  void Step(int64_t ms) override;

  // Distance per millisecond.
  virtual float GetMoveSpeed(const INode& queuer) const;
  // Where a queuer's resource goes once it is through: the first output link.
  virtual NodeLinkPtr GetOutputLink(const INode& queuer) const;

  float QueueDistance() const { return queueDistance_; }
  void SetQueueDistance(float value) { queueDistance_ = value; }
  float QueueSlotSize() const { return queueSlotSize_; }
  void SetQueueSlotSize(float value) { queueSlotSize_ = value; }

  // Distance to the head; throws KeyNotFoundException for a node not in the line.
  float GetPosition(const INode& queuer) const;
  int32_t GetQueueCount() const { return static_cast<int32_t>(queue_.size()); }
  // In the line, or through it without having sent yet.
  bool Contains(const INode& queuer) const;
  bool CanEnqueue(const INode& queuer) const;
  void Enqueue(const std::shared_ptr<INode>& queuer);
  void Dequeue();
  // True once for a queuer that has left the head, which then counts as gone.
  bool IsNodeReady(const INode& node);

  class QueueNodeLink final : public BaseNodeLink {
   public:
    using BaseNodeLink::BaseNodeLink;
    // Lines the sender up; true only when it is through and its resource was passed on.
    bool SendResource(const VLResource& resource) override;
    VLResource ReceiveResource(const VLResource& requested) override;
  };

  class Factory : public NodeKindFactory<QueueNode> {
   public:
    using NodeKindFactory::NodeKindFactory;
  };

 private:
  // Holds the queuers strongly while they wait: a link holds its ends weakly, so a sender
  // removed from the graph mid-line still finishes its turn.
  std::deque<std::shared_ptr<INode>> queue_;
  std::vector<std::shared_ptr<INode>> dequeued_;
  std::unordered_map<const INode*, float> queuerPositions_;
  float queueDistance_ = 10;
  float queueSlotSize_ = 1;
};

}  // namespace Velmora::Mintwell

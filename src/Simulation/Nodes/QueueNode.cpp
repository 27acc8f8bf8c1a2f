/*
 * Makes senders wait their turn by refusing their resource until they have moved through the line.
 * A sender's link calls SendResource again and again: the first call lines it up, Step moves it
 * and takes it out at the head, and a later call finds it ready and forwards the resource. A
 * queuer is first in queue_ with a position, then in dequeued_ without one, and IsNodeReady
 * removes the last trace so that it can join again.
 */
#include "Simulation/Nodes/QueueNode.h"

#include <algorithm>
#include <limits>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Mintwell {

using Velmora::Platform::ArgumentOutOfRangeException;
using Velmora::Platform::InvalidCastException;
using Velmora::Platform::InvalidOperationException;
using Velmora::Platform::KeyNotFoundException;

NodeLinkPtr QueueNode::GetInputLink() { return std::make_shared<QueueNodeLink>(Container()); }

NodeLinkPtr QueueNode::GetOutputLink() { return std::make_shared<QueueNodeLink>(Container()); }

float QueueNode::GetMoveSpeed(const INode&) const { return 0.005f; }

NodeLinkPtr QueueNode::GetOutputLink(const INode&) const {
  if (outputs().empty()) throw ArgumentOutOfRangeException("The queue node '" + NodeID() + "' has no output");
  return outputs().front();
}

float QueueNode::GetPosition(const INode& queuer) const {
  const auto found = queuerPositions_.find(&queuer);
  if (found == queuerPositions_.end()) {
    throw KeyNotFoundException("'" + queuer.NodeID() + "' is not in the queue of '" + NodeID() + "'");
  }
  return found->second;
}

bool QueueNode::Contains(const INode& queuer) const {
  const auto same = [&](const std::shared_ptr<INode>& node) { return node.get() == &queuer; };
  return std::any_of(queue_.begin(), queue_.end(), same) ||
         std::any_of(dequeued_.begin(), dequeued_.end(), same);
}

// The tail must have moved more than one slot in from the entrance. With distance 10 and slot 1, a
// tail at 9 still blocks (9 + 1 is not below 10), while one at 8.9 lets the next in.
bool QueueNode::CanEnqueue(const INode& queuer) const {
  if (Contains(queuer)) return false;
  if (queue_.empty()) return true;
  return queuerPositions_.at(queue_.back().get()) + queueSlotSize_ < queueDistance_;
}

void QueueNode::Enqueue(const std::shared_ptr<INode>& queuer) {
  if (!queuer || !CanEnqueue(*queuer)) return;
  queue_.push_back(queuer);
  queuerPositions_[queuer.get()] = queueDistance_;
}

void QueueNode::Dequeue() {
  if (queue_.empty()) return;
  auto head = std::move(queue_.front());
  queue_.pop_front();
  queuerPositions_.erase(head.get());
  dequeued_.push_back(std::move(head));
}

bool QueueNode::IsNodeReady(const INode& node) {
  const auto found = std::find_if(dequeued_.begin(), dequeued_.end(),
                                  [&](const std::shared_ptr<INode>& n) { return n.get() == &node; });
  if (found == dequeued_.end()) return false;
  dequeued_.erase(found);
  return true;
}

void QueueNode::Step(int64_t ms) {
  BaseNode::Step(ms);
  // Nothing is ahead of the head, so the lowest float leaves its move unlimited.
  float prev = std::numeric_limits<float>::lowest();
  // A snapshot: the head may leave the line during the pass.
  const auto snapshot = std::vector<std::shared_ptr<INode>>(queue_.begin(), queue_.end());
  for (const auto& queuer : snapshot) {
    float& position = queuerPositions_.at(queuer.get());
    const float moved = position - GetMoveSpeed(*queuer) * static_cast<float>(ms);
    // A follower stops one slot behind the place just given to the one ahead, so the line is
    // worked from head to tail.
    const float p = std::max(moved, prev + queueSlotSize_);
    position = p;
    prev = p;
    // Dequeue erases the entry that position refers to, so position must not be used after it. One
    // long step can let several through: from 0.2 and 1.2, 1000 ms at 0.005 leads to -4.8 and
    // -3.8.
    if (p < 0) Dequeue();
  }
}

bool QueueNode::QueueNodeLink::SendResource(const VLResource& resource) {
  const auto sender = Upstream();
  const auto downstream = Downstream();
  auto* queue = dynamic_cast<QueueNode*>(downstream.get());
  if (!queue) throw InvalidCastException("The downstream end of a queue link is not a QueueNode");
  if (!sender) return false;
  // This does nothing for a sender already waiting or through. It must come before IsNodeReady,
  // which forgets a sender that is through; the other way round, that sender would be lined up
  // again at once.
  queue->Enqueue(sender);
  if (!queue->IsNodeReady(*sender)) return false;
  if (const auto next = queue->GetOutputLink(*sender)) next->SendResource(resource);
  return true;
}

VLResource QueueNode::QueueNodeLink::ReceiveResource(const VLResource&) {
  throw InvalidOperationException("Cannot receive resources from queue");
}

}  // namespace Velmora::Mintwell

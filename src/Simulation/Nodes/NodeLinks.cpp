/*
 * Implements the transfer rules of each link kind. A permitted transfer locks the weak end into a
 * local pointer, casts it to the concrete node through a cached LinkEnd, and calls that node
 * directly; a refused direction throws. The local pointer must live until the node call returns,
 * because the cache itself does not own the node.
 */
#include "Simulation/Nodes/NodeLinks.h"

#include <memory>
#include <string>
#include <type_traits>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/StorageNode.h"

namespace Velmora::Mintwell {

using Velmora::Platform::InvalidCastException;
using Velmora::Platform::InvalidOperationException;

template <class Node>
Node* LinkEnd<Node>::Of(const std::shared_ptr<INode>& end, const char* what) {
  // Two false owner_before results mean both pointers share one control block; with the same
  // address too, the earlier cast still holds. A null end skips this shortcut and reaches the
  // throw, and a failed cast leaves the cache unchanged.
  if (end && end.get() == raw_ && !end_.owner_before(end) && !end.owner_before(end_)) return node_;
  auto* node = dynamic_cast<Node*>(end.get());
  if (!node) {
    throw InvalidCastException(std::string("The ") + what + " of the link is not a " +
                               (std::is_same_v<Node, SinkNode> ? "SinkNode" : "StorageNode") +
                               (end ? ": '" + end->NodeID() + "'" : ": it is not set"));
  }
  end_ = end;
  raw_ = end.get();
  node_ = node;
  return node;
}

// The template body is visible only in this source file, so each node kind used with LinkEnd needs
// an instantiation here or linking fails.
template class LinkEnd<StorageNode>;
template class LinkEnd<SinkNode>;

bool SourceNodeLink::SendResource(const VLResource&) {
  throw InvalidOperationException("Cannot send resources to source");
}

VLResource SourceNodeLink::ReceiveResource(const VLResource& requested) { return requested; }

bool StorageNodeLink::SendResource(const VLResource& resource) {
  const auto end = Downstream();
  downstreamEnd_.Of(end, "downstream end")->Add(resource);
  return true;
}

void StorageNodeLink::ReceiveInto(const VLResource& requested, VLResource& received) {
  const auto end = Upstream();
  upstreamEnd_.Of(end, "upstream end")->Take(requested, received);
}

VLResource StorageNodeLink::ReceiveResource(const VLResource& requested) {
  const auto end = Upstream();
  auto* const storage = upstreamEnd_.Of(end, "upstream end");
  // Copied before the removal so the difference can be measured: if the output falls from 500 to
  // 420, the result is 80 even when more was requested.
  const VLResource before = storage->OutputResource();
  storage->Remove(requested);
  if (storage->InfiniteResource) return requested;
  return VLResource(before.Amount() - storage->OutputResource().Amount());
}

bool SinkInputLink::SendResource(const VLResource& resource) {
  const auto end = Downstream();
  downstreamEnd_.Of(end, "downstream end")->LinkSendResource(resource);
  return true;
}

VLResource SinkInputLink::ReceiveResource(const VLResource&) {
  throw InvalidOperationException("Cannot receive resources from a sink");
}

bool WorkerNodeLink::SendResource(const VLResource&) {
  throw InvalidOperationException("Cannot send resources to worker");
}

VLResource WorkerNodeLink::ReceiveResource(const VLResource&) {
  throw InvalidOperationException("Cannot receive resources from worker");
}

bool CompositeNodeLink::SendResource(const VLResource&) {
  throw InvalidOperationException("Cannot send resources to composite node from outside");
}

VLResource CompositeNodeLink::ReceiveResource(const VLResource&) {
  throw InvalidOperationException("Cannot receive resources from outside composite node");
}

}  // namespace Velmora::Mintwell

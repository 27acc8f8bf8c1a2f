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

namespace {

template <class Node>
std::shared_ptr<Node> EndAs(const std::shared_ptr<INode>& end, const char* what) {
  auto node = std::dynamic_pointer_cast<Node>(end);
  if (!node) {
    throw InvalidCastException(std::string("The ") + what + " of the link is not a " +
                               (std::is_same_v<Node, SinkNode> ? "SinkNode" : "StorageNode") +
                               (end ? ": '" + end->NodeID() + "'" : ": it is not set"));
  }
  return node;
}

}  // namespace

bool SourceNodeLink::SendResource(const VLResource&) {
  throw InvalidOperationException("Cannot send resources to source");
}

VLResource SourceNodeLink::ReceiveResource(const VLResource& requested) { return requested; }

bool StorageNodeLink::SendResource(const VLResource& resource) {
  EndAs<StorageNode>(Downstream(), "downstream end")->Add(resource);
  return true;
}

VLResource StorageNodeLink::ReceiveResource(const VLResource& requested) {
  const auto storage = EndAs<StorageNode>(Upstream(), "upstream end");
  const VLResource before = storage->OutputResource();
  storage->Remove(requested);
  if (storage->InfiniteResource) return requested;
  return VLResource(before.Amount() - storage->OutputResource().Amount());
}

bool SinkInputLink::SendResource(const VLResource& resource) {
  EndAs<SinkNode>(Downstream(), "downstream end")->LinkSendResource(resource);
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

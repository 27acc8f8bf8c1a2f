#include "Simulation/Nodes/StorageNode.h"

#include "Simulation/Nodes/NodeLinks.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

StorageNode::StorageNode() : StorageNode(nullptr) {}

StorageNode::StorageNode(NodeContextPtr container) : BaseNode(std::move(container)) {}

NodeLinkPtr StorageNode::GetInputLink() { return std::make_shared<StorageNodeLink>(Container()); }

NodeLinkPtr StorageNode::GetOutputLink() { return std::make_shared<StorageNodeLink>(Container()); }

void StorageNode::Add(const VLResource& value) {
  if (InfiniteResource) return;
  AddResource(value.Amount());
  if (!InfiniteCapacity) {
    const VLResource held = InputResource();
    if (capacity_ < held.Amount()) SetInputResource(VLResource(capacity_));
  }
}

void StorageNode::Remove(const VLResource& value) {
  if (InfiniteResource) return;
  SetOutputResource(VLResource(BigInteger::Max(OutputResource().Amount() - value.Amount(), BigInteger())));
}

}  // namespace Velmora::Mintwell

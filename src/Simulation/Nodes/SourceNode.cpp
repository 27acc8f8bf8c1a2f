/*
 * Stands for an endless supply by reporting -1 as both its output and its flow for any duration,
 * and refuses to be given an input.
 */
#include "Simulation/Nodes/SourceNode.h"

#include "Platform/Core/Exceptions.h"
#include "Simulation/Nodes/NodeLinks.h"

namespace Velmora::Mintwell {

SourceNode::SourceNode() : SourceNode(nullptr) {}

// WorkerNode tests for this type before it limits a load by the upstream amount, so the -1 is not
// taken for a real stock.
SourceNode::SourceNode(NodeContextPtr container) : BaseNode(std::move(container)), outputResource_(-1) {}

NodeLinkPtr SourceNode::GetInputLink() {
  throw Velmora::Platform::InvalidOperationException("SourceNode has no inputs.");
}

NodeLinkPtr SourceNode::GetOutputLink() { return std::make_shared<SourceNodeLink>(Container()); }

std::unique_ptr<IResource> SourceNode::EstimateFlow(int64_t) { return std::make_unique<VLResource>(-1); }

}  // namespace Velmora::Mintwell

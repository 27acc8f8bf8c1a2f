/*
 * Resolves saved node ids to live nodes and reports the ends of a link as ids, with transfers that
 * move nothing unless a derived link overrides them. Restoring an end goes through the stage id to
 * the node collection, so when neither end is set the stage id must be stored before a node id.
 */
#include "Simulation/Nodes/BaseNodeLink.h"

#include "Platform/Core/Exceptions.h"
#include "Simulation/Nodes/INode.h"

namespace Velmora::Mintwell {

using Velmora::Platform::InvalidOperationException;

BaseNodeLink::BaseNodeLink(NodeContextPtr container) : container_(std::move(container)) {
  if (container_) nodeFactoryCollection_ = container_->nodeFactoryCollection;
}

bool BaseNodeLink::SendResource(const VLResource&) { return false; }

VLResource BaseNodeLink::ReceiveResource(const VLResource&) { return VLResource(); }

const std::string& BaseNodeLink::StageId() const {
  // The upstream stage wins when both ends are alive. The result is cached, so the last known
  // stage is still returned after both nodes are gone.
  if (const auto up = Upstream()) {
    stageId_ = up->StageID();
  } else if (const auto down = Downstream()) {
    stageId_ = down->StageID();
  }
  return stageId_;
}

std::string BaseNodeLink::upStreamNodeId() const {
  const auto up = Upstream();
  return up ? up->NodeID() : std::string();
}

std::string BaseNodeLink::downStreamNodeId() const {
  const auto down = Downstream();
  return down ? down->NodeID() : std::string();
}

void BaseNodeLink::SetUpStreamNodeId(const std::string& id) {
  if (auto node = FindInStage(id)) SetUpstream(node);
}

void BaseNodeLink::SetDownStreamNodeId(const std::string& id) {
  if (auto node = FindInStage(id)) SetDownstream(node);
}

std::shared_ptr<INode> BaseNodeLink::FindInStage(const std::string& nodeId) const {
  // The collection is held weakly, so a link made without a container, or one that outlives the
  // collection, throws here.
  const auto collection = nodeFactoryCollection_.lock();
  if (!collection) {
    throw InvalidOperationException("Cannot resolve node '" + nodeId + "' of stage '" + stageId_ +
                                    "': the link has no node factory collection");
  }
  return collection->FindNode(StageId(), nodeId);
}

}  // namespace Velmora::Mintwell

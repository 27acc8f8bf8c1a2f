/*
 * Gathers deliveries in the node's resource amount and turns them into one emission per step. Step
 * emits on subject_, subscribers listen on published_, and Connect joins the two, so what is
 * emitted while unconnected does not reach them and is not kept for later.
 */
#include "Simulation/Nodes/SinkNode.h"

#include "Platform/Core/Exceptions.h"
#include "Simulation/Nodes/NodeLinks.h"

namespace Velmora::Mintwell {

using Velmora::Platform::Disposable;

SinkNode::SinkNode() : SinkNode(nullptr) {}

SinkNode::SinkNode(NodeContextPtr container)
    : BaseNode(std::move(container)), inputLink_(std::make_shared<SinkInputLink>(Container())) {}

NodeLinkPtr SinkNode::GetInputLink() { return inputLink_; }

NodeLinkPtr SinkNode::GetOutputLink() {
  throw Velmora::Platform::InvalidOperationException("SinkNode has no outputs.");
}

void SinkNode::LinkSendResource(const VLResource& resource) { AddResource(resource.Amount()); }

void SinkNode::Step(int64_t ms) {
  BaseNode::Step(ms);
  const VLResource delivered = OutputResource();
  if (delivered.Amount().Sign() <= 0) return;
  subject_.OnNext(delivered);
  // Without this, the next step would emit the same deliveries again.
  SetOutputResource(VLResource());
}

Disposable SinkNode::Subscribe(Velmora::Platform::Observer<VLResource> observer) const {
  return published_.Subscribe(std::move(observer));
}

Disposable SinkNode::Subscribe(std::function<void(const VLResource&)> onNext) const {
  return published_.Subscribe(std::move(onNext));
}

// Each call adds its own forwarder, so two live connections pass every emission on twice.
Disposable SinkNode::Connect() {
  return subject_.Subscribe([this](const VLResource& value) { published_.OnNext(value); });
}

}  // namespace Velmora::Mintwell

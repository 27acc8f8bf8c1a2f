#pragma once
// The link kinds. A link allows only the directions in which the node that made it is
// passive: a storage both ways, a source toward its downstream, a sink toward its upstream,
// a worker or composite neither.
#include "Simulation/Nodes/BaseNodeLink.h"

namespace Velmora::Mintwell {

class StorageNode;
class SinkNode;

// An end of a link as the node kind the link works on, cast once while the end stays the same
// object (the weak reference keeps its control block, so a new node cannot pose as the old).
template <class Node>
class LinkEnd {
 public:
  // Throws InvalidCastException naming `what` when the end is not set or not a Node; `end`
  // keeps the node alive while the caller uses the result.
  Node* Of(const std::shared_ptr<INode>& end, const char* what);

 private:
  std::weak_ptr<INode> end_;
  const INode* raw_ = nullptr;
  Node* node_ = nullptr;
};

// Made by a source: answers every request in full.
class SourceNodeLink final : public BaseNodeLink {
 public:
  using BaseNodeLink::BaseNodeLink;
  bool SendResource(const VLResource& resource) override;
  VLResource ReceiveResource(const VLResource& requested) override;
  void ReceiveInto(const VLResource& requested, VLResource& received) override { received = requested; }
};

// Made by a storage: pushing adds to the downstream storage, pulling removes from the upstream one.
class StorageNodeLink final : public BaseNodeLink {
 public:
  using BaseNodeLink::BaseNodeLink;
  bool SendResource(const VLResource& resource) override;
  // What really left the storage (all of the request when its resource is infinite).
  VLResource ReceiveResource(const VLResource& requested) override;
  void ReceiveInto(const VLResource& requested, VLResource& received) override;

 private:
  LinkEnd<StorageNode> upstreamEnd_;
  LinkEnd<StorageNode> downstreamEnd_;
};

// The one input link of a sink: pushing hands the value to the sink.
class SinkInputLink final : public BaseNodeLink {
 public:
  using BaseNodeLink::BaseNodeLink;
  bool SendResource(const VLResource& resource) override;
  VLResource ReceiveResource(const VLResource& requested) override;

 private:
  LinkEnd<SinkNode> downstreamEnd_;
};

// Carries only the structure: workers move goods themselves.
class WorkerNodeLink final : public BaseNodeLink {
 public:
  using BaseNodeLink::BaseNodeLink;
  bool SendResource(const VLResource& resource) override;
  VLResource ReceiveResource(const VLResource& requested) override;
};

// Carries only the structure: a composite's children move goods through their neighbours' links.
class CompositeNodeLink final : public BaseNodeLink {
 public:
  using BaseNodeLink::BaseNodeLink;
  bool SendResource(const VLResource& resource) override;
  VLResource ReceiveResource(const VLResource& requested) override;
};

}  // namespace Velmora::Mintwell

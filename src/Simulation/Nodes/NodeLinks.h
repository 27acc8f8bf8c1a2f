#pragma once
// The link kinds. A link allows only the directions in which the node that made it is
// passive: a storage both ways, a source toward its downstream, a sink toward its upstream,
// a worker or composite neither.
#include "Simulation/Nodes/BaseNodeLink.h"

namespace Velmora::Mintwell {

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
};

// The one input link of a sink: pushing hands the value to the sink.
class SinkInputLink final : public BaseNodeLink {
 public:
  using BaseNodeLink::BaseNodeLink;
  bool SendResource(const VLResource& resource) override;
  VLResource ReceiveResource(const VLResource& requested) override;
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

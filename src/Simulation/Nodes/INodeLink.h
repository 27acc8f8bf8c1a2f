#pragma once
// A directed link between two nodes. The node that made the link decides which directions it
// allows; a refused direction throws InvalidOperationException.
#include <memory>

#include "Simulation/Nodes/VLResource.h"

namespace Velmora::Mintwell {

class INode;

class INodeLink {
 public:
  virtual ~INodeLink() = default;
  virtual std::shared_ptr<INode> Upstream() const = 0;
  virtual void SetUpstream(const std::shared_ptr<INode>& node) = 0;
  virtual std::shared_ptr<INode> Downstream() const = 0;
  virtual void SetDownstream(const std::shared_ptr<INode>& node) = 0;
  // The walking distance of a worker along the link.
  virtual float Weight() const = 0;
  virtual void SetWeight(float weight) = 0;
  virtual bool SendResource(const VLResource& resource) = 0;
  virtual VLResource ReceiveResource(const VLResource& requested) = 0;
  // ReceiveResource into a value the caller keeps between calls, so a link that can skip the
  // returned copy does. `requested` and `received` must be different objects.
  virtual void ReceiveInto(const VLResource& requested, VLResource& received) {
    received = ReceiveResource(requested);
  }
};

using NodeLinkPtr = std::shared_ptr<INodeLink>;

}  // namespace Velmora::Mintwell

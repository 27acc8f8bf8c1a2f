#pragma once
// The nested Factory of a node kind: keeps the container and makes the kind with it.
#include <memory>

#include "Simulation/Attributes/IAttributeEffect.h"
#include "Simulation/Nodes/NodeContext.h"

namespace Velmora::Mintwell {

template <class Node>
class NodeKindFactory {
 public:
  explicit NodeKindFactory(NodeContextPtr container) : container_(std::move(container)) {}
  std::shared_ptr<Node> Create() const { return std::make_shared<Node>(container_); }

 protected:
  const NodeContextPtr& Container() const { return container_; }

 private:
  NodeContextPtr container_;
};

// Worker kinds: the new node gets each effect, in order, on its attributes.
template <class Node>
class WorkerKindFactory {
 public:
  explicit WorkerKindFactory(NodeContextPtr container) : container_(std::move(container)) {}
  std::shared_ptr<Node> Create(const AttributeEffects& effects) const {
    auto node = std::make_shared<Node>(container_);
    for (const auto& effect : effects) node->Attributes()->ApplyEffect(effect);
    return node;
  }

 protected:
  const NodeContextPtr& Container() const { return container_; }

 private:
  NodeContextPtr container_;
};

}  // namespace Velmora::Mintwell

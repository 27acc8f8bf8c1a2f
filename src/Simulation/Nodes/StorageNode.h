#pragma once
// Buffers goods between a worker that pushes into it and one that pulls from it. Unlimited
// capacity unless a saved value says otherwise; never holds less than 0.
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/NodeKindFactory.h"

namespace Velmora::Mintwell {

class StorageNode : public BaseNode {
 public:
  StorageNode();
  explicit StorageNode(NodeContextPtr container);

  NodeLinkPtr GetInputLink() override;
  NodeLinkPtr GetOutputLink() override;
  // Adds in input units; what lies above a finite capacity is lost.
  void Add(const VLResource& value);
  // Removes in output units, stopping at 0.
  void Remove(const VLResource& value);
  // Remove, giving what really left (all of `requested` when the resource is infinite).
  void Take(const VLResource& requested, VLResource& received);

  bool InfiniteResource = false;
  bool InfiniteCapacity = true;
  const Velmora::Platform::BigInteger& capacity() const { return capacity_; }
  void SetCapacity(Velmora::Platform::BigInteger value) { capacity_ = std::move(value); }

  class Factory : public NodeKindFactory<StorageNode> {
   public:
    using NodeKindFactory::NodeKindFactory;
  };

 private:
  Velmora::Platform::BigInteger capacity_;
  Velmora::Platform::BigInteger scratch_;
};

// The storage at the end of a production floor, emptied by the elevator.
class ProductionStorageNode final : public StorageNode {
 public:
  using StorageNode::StorageNode;
  class Factory : public StorageNode::Factory {
   public:
    using StorageNode::Factory::Factory;
    std::shared_ptr<ProductionStorageNode> Create() const {
      return std::make_shared<ProductionStorageNode>(Container());
    }
  };
};

// The storage where the elevator unloads, emptied by the warehouse carts.
class TransportStorageNode final : public StorageNode {
 public:
  using StorageNode::StorageNode;
  class Factory : public StorageNode::Factory {
   public:
    using StorageNode::Factory::Factory;
    std::shared_ptr<TransportStorageNode> Create() const {
      return std::make_shared<TransportStorageNode>(Container());
    }
  };
};

}  // namespace Velmora::Mintwell

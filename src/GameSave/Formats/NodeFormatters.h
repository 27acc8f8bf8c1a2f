#pragma once
// The node graph: the nine node records (maps applied to the live node of the same stage and id),
// the two node unions, the five link records and the link unions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameSave/Formats/StandardFormatters.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/BaseNodeLink.h"
#include "Simulation/Nodes/NodeContext.h"
#include "Simulation/Nodes/NodeLinks.h"
#include "Simulation/Nodes/NodeType.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::GameSave {

namespace M = Velmora::Mintwell;

using NodeTypeFormatter = EnumFormatter<M::NodeType>;

// The keys any node record may hold.
enum class NodeKey {
  Level,
  NodeID,
  StageID,
  Active,
  Attributes,
  activeManagerId,
  inputResource,
  outputResource,
  inputs,
  outputs,
  simTime,
  serializeChildren,
  capacity,
  InfiniteResource,
  InfiniteCapacity,
  storageCache,
  Locked,
  Progress,
  DistanceTraveled,
  LoadingElapsed,
  LoadingDuration,
  TargetAmount
};

// The shared part of the nine record formatters: writing in the kind's key order, reading into a
// record, finding the live node and applying the record to it once the whole save key has read.
class NodeRecordFormatterBase {
 public:
  struct Record;

 protected:
  NodeRecordFormatterBase(Velmora::Platform::DiContainer& container, std::vector<NodeKey> keys);
  ~NodeRecordFormatterBase();

  void WriteRecord(MessagePackWriter& writer, const M::BaseNode& node) const;
  // The live node under the record's ids (or a new one from `make`), with the record applied to it
  // through the restore plan.
  std::shared_ptr<M::BaseNode> ReadRecord(MessagePackReader& reader,
                                          const MessagePackSerializerOptions& options,
                                          const std::type_info& kind,
                                          const std::function<std::shared_ptr<M::BaseNode>()>& make) const;
  const M::NodeContextPtr& NodeContext() const { return nodeContext_; }

 private:
  struct Views;
  void WriteValue(MessagePackWriter& writer, const Views& node, NodeKey key) const;
  void ReadValue(MessagePackReader value, const MessagePackSerializerOptions& options, NodeKey key,
                 Record& record) const;
  void Apply(M::BaseNode& node, Record& record) const;

  std::shared_ptr<M::BaseNodeFactoryCollection> nodeFactoryCollection_;
  std::shared_ptr<const M::IManagerLookup> managerCollection_;
  M::NodeContextPtr nodeContext_;
  std::vector<NodeKey> keys_;
  std::vector<std::string_view> names_;
  std::vector<std::vector<uint8_t>> encoded_;
};

template <class Kind>
class NodeRecordFormatter : public IMessagePackFormatter<std::shared_ptr<Kind>>,
                            protected NodeRecordFormatterBase {
 public:
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<Kind>& node,
                 const MessagePackSerializerOptions&) override {
    if (!node) return writer.WriteNil();
    // A node recurs in one save (its factory, its composite, the abilities aimed at it) and its
    // record is the same bytes every time.
    if (writer.WriteAgain(node.get())) return;
    const size_t begin = writer.Size();
    WriteRecord(writer, *node);
    writer.Remember(node.get(), begin);
  }
  std::shared_ptr<Kind> Deserialize(MessagePackReader& reader,
                                    const MessagePackSerializerOptions& options) override {
    auto node =
        ReadRecord(reader, options, typeid(Kind), [this] { return std::make_shared<Kind>(NodeContext()); });
    return std::static_pointer_cast<Kind>(node);
  }

 protected:
  NodeRecordFormatter(Velmora::Platform::DiContainer& container, std::vector<NodeKey> keys)
      : NodeRecordFormatterBase(container, std::move(keys)) {}
};

#define VELMORA_NODE_FORMATTER(Kind)                                     \
  class Kind##Formatter final : public NodeRecordFormatter<M::Kind> {    \
   public:                                                               \
    explicit Kind##Formatter(Velmora::Platform::DiContainer& container); \
  };
VELMORA_NODE_FORMATTER(ProductionCompositeNode)
VELMORA_NODE_FORMATTER(ProductionSourceNode)
VELMORA_NODE_FORMATTER(ProductionStorageNode)
VELMORA_NODE_FORMATTER(ProductionWorkerNode)
VELMORA_NODE_FORMATTER(TransportStorageNode)
VELMORA_NODE_FORMATTER(TransportWorkerNode)
VELMORA_NODE_FORMATTER(WarehouseCompositeNode)
VELMORA_NODE_FORMATTER(WarehouseSinkNode)
VELMORA_NODE_FORMATTER(WarehouseWorkerNode)
#undef VELMORA_NODE_FORMATTER

// The nine kinds by tag; both unions report the node interface in their error text.
template <class Base>
class NodeUnionFormatter : public UnionFormatter<Base> {
 protected:
  NodeUnionFormatter() : UnionFormatter<Base>("Velmora.Mintwell.INode") {
    this->template Add<M::WarehouseSinkNode>(0);
    this->template Add<M::WarehouseWorkerNode>(1);
    this->template Add<M::WarehouseCompositeNode>(2);
    this->template Add<M::TransportStorageNode>(3);
    this->template Add<M::TransportWorkerNode>(4);
    this->template Add<M::ProductionStorageNode>(5);
    this->template Add<M::ProductionWorkerNode>(6);
    this->template Add<M::ProductionCompositeNode>(7);
    this->template Add<M::ProductionSourceNode>(8);
  }
};

class INodeFormatter final : public NodeUnionFormatter<M::INode> {
 public:
  explicit INodeFormatter(Velmora::Platform::DiContainer&) {}
};

// The name keeps the generic it stands for: the base node closed over the resource on both sides.
class BaseNode_VLResource_VLResource_Formatter final  // NOLINT(readability-identifier-naming)
    : public NodeUnionFormatter<M::BaseNode> {
 public:
  explicit BaseNode_VLResource_VLResource_Formatter(Velmora::Platform::DiContainer&) {}
};

// A link record: the ids of its two ends, its weight and its stage. Reading makes a new link and
// joins it to the live nodes it names.
template <class Link>
class LinkRecordFormatter : public IMessagePackFormatter<std::shared_ptr<Link>> {
 public:
  explicit LinkRecordFormatter(Velmora::Platform::DiContainer& container);
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<Link>& link,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<Link> Deserialize(MessagePackReader& reader,
                                    const MessagePackSerializerOptions& options) override;

 private:
  M::NodeContextPtr nodeContext_;
  KeyTable keys_;
};

#define VELMORA_LINK_FORMATTER(Kind)                                  \
  class Kind##Formatter final : public LinkRecordFormatter<M::Kind> { \
   public:                                                            \
    using LinkRecordFormatter::LinkRecordFormatter;                   \
  };
VELMORA_LINK_FORMATTER(SinkInputLink)
VELMORA_LINK_FORMATTER(WorkerNodeLink)
VELMORA_LINK_FORMATTER(StorageNodeLink)
VELMORA_LINK_FORMATTER(CompositeNodeLink)
VELMORA_LINK_FORMATTER(SourceNodeLink)
#undef VELMORA_LINK_FORMATTER

class INodeLinkFormatter final : public UnionFormatter<M::INodeLink> {
 public:
  explicit INodeLinkFormatter(Velmora::Platform::DiContainer& container);
};

// Links declared as the base class: a source link has no tag here.
class BaseNodeLinkFormatter final : public UnionFormatter<M::BaseNodeLink> {
 public:
  explicit BaseNodeLinkFormatter(Velmora::Platform::DiContainer& container);
};

}  // namespace Velmora::GameSave

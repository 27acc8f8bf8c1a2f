/*
 * Writes simulation nodes and their links as MessagePack maps and reads them back onto the live
 * node graph. A node's record is written in the key order its kind passes to the base constructor.
 * Reading has two phases: ReadRecord decodes values into a Record, finds the live node and runs
 * its checks, then adds a step to the reader's restore plan; Apply changes the node when that step
 * runs. The plan also carries a memo, so a record met again reuses its node and steps. Attributes
 * and links that already match the save are kept or overwritten in place instead of being rebuilt.
 */
#include "GameSave/Formats/NodeFormatters.h"

#include <optional>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Attributes/AttributeSet.h"

namespace Velmora::GameSave {

using Velmora::Platform::ArgumentException;
using Velmora::Platform::BigInteger;
using Velmora::Platform::DiContainer;

namespace {

// An unknown tag reads as an empty entry; in a node's links or a composite's children that entry
// would be stepped, so the record is refused instead (the live graph stays as it was).
template <class List>
List NoEmptyEntries(List list, const char* key) {
  for (const auto& entry : list) {
    if (!entry)
      throw MessagePackSerializationException(std::string("A saved node's \"") + key +
                                              "\" holds an empty entry");
  }
  // Returning the by-value parameter moves it, so the checked list goes back without copying its
  // pointers.
  return list;
}

// The text is the key as it stands in the save, and it can differ from the enumerator: inputs is
// "_inputs" and serializeChildren is "_serializeChildren". Changing a text makes records saved
// under the old one lose that value on reading, since ReadRecord skips names it does not know. The
// results must be string literals, because the formatter keeps views of them for its whole life.
const char* KeyName(NodeKey key) {
  switch (key) {
    case NodeKey::Level:
      return "Level";
    case NodeKey::NodeID:
      return "NodeID";
    case NodeKey::StageID:
      return "StageID";
    case NodeKey::Active:
      return "Active";
    case NodeKey::Attributes:
      return "Attributes";
    case NodeKey::activeManagerId:
      return "activeManagerId";
    case NodeKey::inputResource:
      return "inputResource";
    case NodeKey::outputResource:
      return "outputResource";
    case NodeKey::inputs:
      return "_inputs";
    case NodeKey::outputs:
      return "_outputs";
    case NodeKey::simTime:
      return "simTime";
    case NodeKey::serializeChildren:
      return "_serializeChildren";
    case NodeKey::capacity:
      return "capacity";
    case NodeKey::InfiniteResource:
      return "InfiniteResource";
    case NodeKey::InfiniteCapacity:
      return "InfiniteCapacity";
    case NodeKey::storageCache:
      return "storageCache";
    case NodeKey::Locked:
      return "Locked";
    case NodeKey::Progress:
      return "Progress";
    case NodeKey::DistanceTraveled:
      return "DistanceTraveled";
    case NodeKey::LoadingElapsed:
      return "LoadingElapsed";
    case NodeKey::LoadingDuration:
      return "LoadingDuration";
    case NodeKey::TargetAmount:
      return "TargetAmount";
  }
  // Reached just for a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new key is left out.
  return "";
}

// The eleven keys shared by the node kinds. The order matters twice: WriteRecord emits keys in it
// and Apply calls the setters in it.
std::vector<NodeKey> BaseKeys() {
  using K = NodeKey;
  return {K::Level,         K::NodeID,         K::StageID, K::Active,  K::Attributes, K::activeManagerId,
          K::inputResource, K::outputResource, K::inputs,  K::outputs, K::simTime};
}

// Puts a kind's own keys in front of the base ones. With {serializeChildren} the result has 12
// keys, and the children are both written and applied before the level and ids.
std::vector<NodeKey> Prefixed(std::vector<NodeKey> prefix) {
  for (NodeKey key : BaseKeys()) prefix.push_back(key);
  return prefix;
}

// Adds the four worker keys after the given prefix and then the base keys: {Locked, Progress}
// gives 2 + 4 + 11 = 17 keys, and an empty prefix gives 15.
std::vector<NodeKey> WorkerKeys(std::vector<NodeKey> prefix) {
  using K = NodeKey;
  for (NodeKey key : {K::DistanceTraveled, K::LoadingElapsed, K::LoadingDuration, K::TargetAmount}) {
    prefix.push_back(key);
  }
  return Prefixed(std::move(prefix));
}

// Spelled out because Prefixed cannot produce it: capacity leads, but the two infinite flags sit
// in the middle, after the manager id. It is the base list plus three keys, 14 in all.
std::vector<NodeKey> StorageKeys() {
  using K = NodeKey;
  return {K::capacity,       K::Level,           K::NodeID,           K::StageID,          K::Active,
          K::Attributes,     K::activeManagerId, K::InfiniteResource, K::InfiniteCapacity, K::inputResource,
          K::outputResource, K::inputs,          K::outputs,          K::simTime};
}

// The base list with storageCache placed between the manager id and the input resource, 12 keys in
// all.
std::vector<NodeKey> SinkKeys() {
  using K = NodeKey;
  return {K::Level,        K::NodeID,        K::StageID,        K::Active, K::Attributes, K::activeManagerId,
          K::storageCache, K::inputResource, K::outputResource, K::inputs, K::outputs,    K::simTime};
}

// The record's stage and node ids as one key, or empty when either is not a text.
std::string MemoKey(const MessagePackReader& record) {
  // Views into the record's own bytes, so nothing is allocated until both ids are found.
  std::optional<std::string_view> stage;
  std::optional<std::string_view> node;
  const uint32_t count = record.MapLength();
  // Stops as soon as both ids are known. The key lists here put them near the front, so the scan
  // is short even for a long record.
  for (uint32_t i = 0; i < count && (!stage || !node); ++i) {
    const std::string_view name = record.KeyBytes(i);
    if (name != "StageID" && name != "NodeID") continue;
    const MessagePackReader value = record.Value(i);
    // A nil id gives no memo key. The caller then reads the record in full, and its own check on
    // missing ids refuses it.
    if (value.IsNil()) return {};
    (name == "StageID" ? stage : node) = value.ReadStringView();
  }
  if (!stage || !node) return {};
  std::string key;
  key.reserve(stage->size() + node->size() + 1);
  // The line break keeps different pairs apart: stage "a" with node "bc" gives "a\nbc", while "ab"
  // with "c" gives "ab\nc". Joined directly, both would be "abc".
  key.append(*stage).push_back('\n');
  key.append(*node);
  return key;
}

// The saved attribute records when they can be written into the live set as they stand: the set is
// the node's alone and the save holds the same keys in the same order, each record two big
// integers. A save of other content reads as a new set instead.
std::optional<MessagePackReader> RecordsFitting(const MessagePackReader& saved, const M::IAttributeSet* live,
                                                const long owners) {
  // The cast gives null both for a missing set and for another implementation, so the next test
  // covers the two cases together.
  const auto* set = dynamic_cast<const M::AttributeSet*>(live);
  // The type must match exactly, since a derived set could hold state this path does not write.
  // With more than one owner, writing in place would also change the values seen by the others.
  if (!set || typeid(*set) != typeid(M::AttributeSet) || owners != 1) return std::nullopt;
  // The accepted shape is [0, [records, effects]]: a tag, then the body. Any other shape is no
  // error here; it sends the caller to the ordinary read.
  if (!saved.IsArray() || saved.ArrayLength() != 2 || saved.Element(0).ReadInt32() != 0) return std::nullopt;
  const MessagePackReader body = saved.Element(1);
  if (!body.IsArray() || body.ArrayLength() != 2) return std::nullopt;
  const MessagePackReader records = body.Element(0);
  // Equal counts let the loop below walk the live set and the saved map with one index, without
  // running past either.
  if (!records.IsMap() || records.MapLength() != set->Count()) return std::nullopt;
  uint32_t i = 0;
  for (const auto& [key, record] : set->attributes) {
    // Keys are compared by position, so live keys a, b against saved b, a do not fit. Apply
    // depends on this test twice: it pairs values by position and casts each record to
    // AttributeData unchecked.
    if (!record || typeid(*record) != typeid(M::AttributeData) || records.KeyBytes(i) != key)
      return std::nullopt;
    const MessagePackReader value = records.Value(i++);
    if (!value.IsArray() || value.ArrayLength() != 2 || value.Element(0).ReadInt32() != 0)
      return std::nullopt;
    const MessagePackReader pair = value.Element(1);
    // Both numbers must be binary values, the form Apply reads into the live big integers.
    // Checking here keeps a misfit from turning up when the live set is already half written.
    if (!pair.IsArray() || pair.ArrayLength() != 2 || !pair.Element(0).IsBin() || !pair.Element(1).IsBin()) {
      return std::nullopt;
    }
  }
  // Nothing has been decoded into the set yet; the caller keeps this reader, and Apply takes the
  // numbers from it.
  return records;
}

// Whether reading the saved links would make the node's live links again: the same kinds, ends,
// weights and stages in the same order. Then the live links stay, and nothing is read.
bool SameLinks(const MessagePackReader& saved, const std::vector<M::NodeLinkPtr>& live,
               const UnionFormatter<M::INodeLink>& kinds, const M::INodeLookup& nodes) {
  // Any difference found in this function just means the links are read anew, so a false result
  // costs time and loses no data.
  if (!saved.IsArray() || saved.ArrayLength() != live.size()) return false;
  // A missing end counts as an empty id, which matches how LinkRecordFormatter writes one.
  const auto idOf = [](const std::shared_ptr<M::INode>& node) {
    return node ? std::string_view(node->NodeID()) : std::string_view();
  };
  for (uint32_t i = 0; i < live.size(); ++i) {
    // Null for an empty entry as well as for a link outside the base class, so the entry may be
    // dereferenced once this has been tested.
    const auto* link = dynamic_cast<const M::BaseNodeLink*>(live[i].get());
    const MessagePackReader entry = saved.Element(i);
    if (!link || !entry.IsArray() || entry.ArrayLength() != 2) return false;
    const std::optional<int32_t> tag = kinds.TagOf(*live[i]);
    if (!tag || entry.Element(0).ReadInt32() != *tag) return false;
    const MessagePackReader record = entry.Element(1);
    // Expects the four keys in the exact order LinkRecordFormatter writes them. A record with the
    // same content in another order is taken as different and read in full. Changing that writer's
    // keys means changing this test too, or the shortcut stops matching.
    if (!record.IsMap() || record.MapLength() != 4 || record.KeyBytes(0) != "upStreamNodeId" ||
        record.KeyBytes(1) != "downStreamNodeId" || record.KeyBytes(2) != "Weight" ||
        record.KeyBytes(3) != "StageId") {
      return false;
    }
    // The weight is compared exactly, with no tolerance, because a kept link keeps its live weight
    // and the saved one is not applied.
    if (record.Value(0).ReadStringView() != idOf(link->Upstream()) ||
        record.Value(1).ReadStringView() != idOf(link->Downstream()) ||
        record.Value(2).ReadSingle() != link->Weight() ||
        record.Value(3).ReadStringView() != std::string_view(link->StageId())) {
      return false;
    }
    // A read end is the node the stage holds under the saved id, which a live end may no longer be.
    for (const auto& end : {link->Upstream(), link->Downstream()}) {
      // Compares the objects, not just the ids: if the stage now holds a new node under the id
      // "A", a link to the earlier "A" passes the id test above but fails here and is rebuilt. An
      // end that is not set has nothing to look up.
      if (end && nodes.FindNode(link->StageId(), end->NodeID()) != end) return false;
    }
  }
  return true;
}

// Being marked noreturn tells the compiler that code after a call may rely on the tested value
// being present.
[[noreturn]] void ThrowNullKey(const char* parameter) {
  throw ArgumentException(std::string("Value cannot be null. (Parameter '") + parameter + "')");
}

}  // namespace

// Holds one record's decoded values between ReadRecord, which fills it, and Apply, which copies
// them to the node. A key missing from the save leaves its default here, and for most fields Apply
// writes that default to the node: without a saved level, the node gets level 0.
struct NodeRecordFormatterBase::Record {
  int32_t level = 0;
  // Optional, so that a missing or nil id can be told from an empty text; ReadRecord refuses the
  // first and lets the second through to the lookup.
  std::optional<std::string> nodeId;
  std::optional<std::string> stageId;
  bool active = false;
  M::AttributeSetPtr attributes;
  // Found from managerId while reading. Null means the node's current manager is left as it is.
  M::ManagerPtr manager;
  M::VLResource inputResource;
  M::VLResource outputResource;
  std::vector<M::NodeLinkPtr> inputs;
  std::vector<M::NodeLinkPtr> outputs;
  int64_t simTime = 0;
  // No value means nil or missing, which a composite refuses; an empty list is a valid value and
  // leaves the composite without children.
  std::optional<M::CompositeNode::ChildList> children;
  BigInteger capacity;
  bool infiniteResource = false;
  bool infiniteCapacity = false;
  M::VLResource storageCache;
  bool locked = false;
  std::string managerId;
  // The live set the saved records are written into, when they fit it (else `attributes`).
  struct InPlace {
    // Shares ownership, so the set is still there when the step runs even if the node has been
    // given another one.
    std::shared_ptr<M::AttributeSet> set;
    // The saved map that RecordsFitting accepted, in the same order as the set's attributes.
    MessagePackReader records;
    // Decoded while reading, since a failure there must come before the live node changes.
    M::AttributeEffectSet effects;
  };
  std::optional<InPlace> inPlace;
  // The node's live links are the saved ones: they stay as they are.
  bool keepInputs = false;
  bool keepOutputs = false;
};

// Services that cannot be resolved do not stop construction. ReadRecord throws when it needs the
// node or manager collection and finds none, and without a node context links are read anew
// instead of being compared.
NodeRecordFormatterBase::NodeRecordFormatterBase(DiContainer& container, std::vector<NodeKey> keys)
    : nodeFactoryCollection_(container.TryResolve<M::BaseNodeFactoryCollection>()),
      managerCollection_(container.TryResolve<M::IManagerLookup>()),
      nodeContext_(container.TryResolve<M::NodeContext>()),
      keys_(std::move(keys)) {
  // The three vectors run in parallel: position i is the same key as enumerator, as text for
  // matching and as encoded bytes for writing. Encoding once here saves doing it for every node.
  encoded_.reserve(keys_.size());
  for (NodeKey key : keys_) {
    names_.emplace_back(KeyName(key));
    encoded_.push_back(EncodeKey(names_.back()));
  }
}

NodeRecordFormatterBase::~NodeRecordFormatterBase() = default;

// The node as each kind of key reads it, cast once per record.
struct NodeRecordFormatterBase::Views {
  const M::BaseNode& node;
  const M::WorkerNode* worker;
  const M::StorageNode* storage;
};

void NodeRecordFormatterBase::WriteRecord(MessagePackWriter& writer, const M::BaseNode& node) const {
  // Either pointer is null for a node of another kind. WriteValue follows them without a test, so
  // a kind's key list must hold worker or storage keys just when the node is such a type.
  const Views views{node, dynamic_cast<const M::WorkerNode*>(&node),
                    dynamic_cast<const M::StorageNode*>(&node)};
  // The header promises this many pairs, so WriteValue must write exactly one value for each key;
  // one more or fewer would shift everything after it.
  writer.WriteMapHeader(static_cast<uint32_t>(keys_.size()));
  for (size_t i = 0; i < keys_.size(); ++i) {
    writer.WriteRaw(encoded_[i]);
    WriteValue(writer, views, keys_[i]);
  }
}

// Writes the one value belonging to a key already written. Keys found on a single kind use a
// reference cast, which throws std::bad_cast if a key list is paired with the wrong node type.
void NodeRecordFormatterBase::WriteValue(MessagePackWriter& writer, const Views& views, NodeKey key) const {
  const M::BaseNode& node = views.node;
  const M::WorkerNode* worker = views.worker;
  const M::StorageNode* storage = views.storage;
  switch (key) {
    case NodeKey::Level:
      return writer.Write(node.Level());
    case NodeKey::NodeID:
      return writer.Write(std::string_view(node.NodeID()));
    case NodeKey::StageID:
      return writer.Write(std::string_view(node.StageID()));
    case NodeKey::Active:
      return writer.Write(node.Active());
    case NodeKey::Attributes:
      return SerializeWith(writer, node.Attributes());
    case NodeKey::activeManagerId:
      return writer.Write(std::string_view(node.activeManagerId()));
    case NodeKey::inputResource:
      return SerializeWith(writer, node.RawInputResource());
    case NodeKey::outputResource:
      return SerializeWith(writer, node.RawOutputResource());
    case NodeKey::inputs:
      return SerializeWith(writer, node.inputs());
    case NodeKey::outputs:
      return SerializeWith(writer, node.outputs());
    case NodeKey::simTime:
      return writer.Write(node.SimTime());
    case NodeKey::serializeChildren:
      return SerializeWith(writer, dynamic_cast<const M::CompositeNode&>(node).Children());
    case NodeKey::capacity:
      return writer.Write(storage->capacity());
    case NodeKey::InfiniteResource:
      return writer.Write(storage->InfiniteResource);
    case NodeKey::InfiniteCapacity:
      return writer.Write(storage->InfiniteCapacity);
    case NodeKey::storageCache:
      return SerializeWith(writer, dynamic_cast<const M::SinkNode&>(node).storageCache);
    case NodeKey::Locked:
      // Two worker kinds have this flag, each with its own accessor, so production is tried first
      // and the warehouse worker is the remaining case.
      if (const auto* production = dynamic_cast<const M::ProductionWorkerNode*>(&node)) {
        return writer.Write(production->Locked());
      }
      return writer.Write(dynamic_cast<const M::WarehouseWorkerNode&>(node).Locked());
    case NodeKey::Progress:
      return writer.Write(dynamic_cast<const M::ProductionWorkerNode&>(node).TotalProgress());
    case NodeKey::DistanceTraveled:
      return writer.Write(worker->DistanceTraveled());
    case NodeKey::LoadingElapsed:
      return writer.Write(worker->LoadingElapsed());
    case NodeKey::LoadingDuration:
      return writer.Write(worker->LoadingDuration());
    case NodeKey::TargetAmount:
      return writer.Write(worker->TargetAmount());
  }
}

// Decodes one value into the Record and leaves the live node alone, so a failure here has changed
// nothing on it. A new key needs a case here, in WriteValue, in KeyName and in Apply.
void NodeRecordFormatterBase::ReadValue(MessagePackReader value, const MessagePackSerializerOptions& options,
                                        NodeKey key, Record& r) const {
  switch (key) {
    case NodeKey::Level:
      r.level = value.ReadInt32();
      return;
    case NodeKey::NodeID:
      r.nodeId = value.ReadNullableString();
      return;
    case NodeKey::StageID:
      r.stageId = value.ReadNullableString();
      return;
    case NodeKey::Active:
      r.active = value.ReadBoolean();
      return;
    case NodeKey::Attributes:
      r.attributes = DeserializeWith<M::AttributeSetPtr>(value, options);
      return;
    case NodeKey::activeManagerId:
      r.managerId = value.ReadString();
      return;
    case NodeKey::inputResource:
      r.inputResource = DeserializeWith<M::VLResource>(value, options);
      return;
    case NodeKey::outputResource:
      r.outputResource = DeserializeWith<M::VLResource>(value, options);
      return;
    case NodeKey::inputs:
      r.inputs = NoEmptyEntries(DeserializeWith<std::vector<M::NodeLinkPtr>>(value, options), "_inputs");
      return;
    case NodeKey::outputs:
      r.outputs = NoEmptyEntries(DeserializeWith<std::vector<M::NodeLinkPtr>>(value, options), "_outputs");
      return;
    case NodeKey::simTime:
      r.simTime = value.ReadInt64();
      return;
    case NodeKey::serializeChildren:
      // Nil is kept apart from an empty list, because ReadRecord refuses a composite whose
      // children have no value.
      if (value.IsNil()) {
        r.children.reset();
      } else {
        r.children = NoEmptyEntries(DeserializeWith<M::CompositeNode::ChildList>(value, options),
                                    "_serializeChildren");
      }
      return;
    case NodeKey::capacity:
      r.capacity = value.ReadBigInteger();
      return;
    case NodeKey::InfiniteResource:
      r.infiniteResource = value.ReadBoolean();
      return;
    case NodeKey::InfiniteCapacity:
      r.infiniteCapacity = value.ReadBoolean();
      return;
    case NodeKey::storageCache:
      r.storageCache = DeserializeWith<M::VLResource>(value, options);
      return;
    case NodeKey::Locked:
      r.locked = value.ReadBoolean();
      return;
    // Progress along a cycle is not restored: a loaded worker starts its cycle afresh.
    case NodeKey::Progress:
    // The results are dropped, and Record has no fields for them; Apply passes over the same five
    // keys.
    case NodeKey::DistanceTraveled:
      value.ReadSingle();
      return;
    case NodeKey::LoadingElapsed:
    case NodeKey::LoadingDuration:
      value.ReadInt64();
      return;
    case NodeKey::TargetAmount:
      value.ReadBigInteger();
      return;
  }
}

std::shared_ptr<M::BaseNode> NodeRecordFormatterBase::ReadRecord(
    MessagePackReader& reader, const MessagePackSerializerOptions& options, const std::type_info& kind,
    const std::function<std::shared_ptr<M::BaseNode>()>& make) const {
  // Serialize writes a null node as nil, so nil comes back as null and adds no step.
  if (reader.IsNil()) return nullptr;
  RestorePlan& plan = reader.Plan();
  // A node recurs in one save (its factory, its composite, the abilities aimed at it) as the same
  // bytes: an equal record read again gives the same node and the same steps, without reading it.
  const std::string memoKey = MemoKey(reader);
  // A record without a usable pair of ids skips the memo and takes the full path, where missing
  // ids are reported.
  if (!memoKey.empty()) {
    const auto found = plan.Memo().find(memoKey);
    // Ids alone are not enough: the kind and the saved bytes must match too. The kind is compared
    // by address, and a mismatch costs no more than a full read.
    if (found != plan.Memo().end() && found->second.kind == &kind && reader.SameValue(found->second.value)) {
      // The range covers the steps added while the first copy was read, including those of nodes
      // nested in it. If 5 steps stood in the plan before and 9 after, it runs from 5 up to but
      // not including 9.
      plan.Repeat(found->second.firstStep, found->second.endStep);
      return std::static_pointer_cast<M::BaseNode>(found->second.result);
    }
  }
  // Taken before any value is decoded, because reading nested values can add steps that belong to
  // this record's range.
  const size_t firstStep = plan.StepCount();
  // Shared, because the plan step holds it after this function has returned.
  auto record = std::make_shared<Record>();
  // The attributes and links are read once the live node is known.
  std::optional<MessagePackReader> attributes;
  std::optional<MessagePackReader> inputs;
  std::optional<MessagePackReader> outputs;
  const uint32_t count = reader.MapLength();
  // Goes by the save's keys, so their order does not matter. A name this kind does not know is
  // skipped, and if a name occurs twice the later value wins.
  for (uint32_t i = 0; i < count; ++i) {
    const std::string_view name = reader.KeyBytes(i);
    for (size_t k = 0; k < keys_.size(); ++k) {
      if (name == names_[k]) {
        switch (keys_[k]) {
          case NodeKey::Attributes:
            attributes = reader.Value(i);
            break;
          case NodeKey::inputs:
            inputs = reader.Value(i);
            break;
          case NodeKey::outputs:
            outputs = reader.Value(i);
            break;
          default:
            // Steps added while a composite's children are decoded here come before the
            // composite's own step, which is added at the end.
            ReadValue(reader.Value(i), options, keys_[k], *record);
            break;
        }
        break;
      }
    }
  }

  // Everything that can fail is checked here, before the live node changes.
  if (!nodeFactoryCollection_) {
    throw Velmora::Platform::InvalidOperationException("Node records need the node factory collection");
  }
  if (!record->stageId) ThrowNullKey("key");
  const auto& factory = nodeFactoryCollection_->Item(*record->stageId);
  if (!record->nodeId) ThrowNullKey("key");
  std::shared_ptr<M::BaseNode> node;
  // An empty factory entry and an unknown node id end the same way: a warning and a new node.
  if (factory && factory->TryGetValue(*record->nodeId, node)) {
    // Must be the exact type. The caller casts the result to its kind without a check, and Apply
    // expects the members that go with this key list.
    if (typeid(*node) != kind) {
      throw Velmora::Platform::InvalidCastException("The node '" + *record->stageId + "." + *record->nodeId +
                                                    "' is not of the saved kind");
    }
  } else {
    Velmora::Platform::Log::Warning("--- Warning, Matching Node not found during serialization : " +
                                    *record->stageId + "." + *record->nodeId);
    // The new node receives the record like a live one, but nothing in this function puts it into
    // the stage's factory.
    node = make();
  }
  if (attributes) {
    // Bound by reference on purpose: a copied pointer would be an owner itself, raising the count
    // to 2, and RecordsFitting accepts just 1.
    const M::AttributeSetPtr& live = node->Attributes();
    if (auto records = RecordsFitting(*attributes, live.get(), live.use_count())) {
      // The unchecked cast rests on the exact type test in RecordsFitting. From here the Record is
      // a second owner, so another, different record for this node read while this one lives sees
      // 2 owners and reads a set of its own.
      record->inPlace =
          Record::InPlace{std::static_pointer_cast<M::AttributeSet>(live), *records,
                          DeserializeWith<M::AttributeEffectSet>(attributes->Element(1).Element(1), options)};
    } else {
      ReadValue(*attributes, options, NodeKey::Attributes, *record);
    }
  }
  // Null when the resolver's link formatter is not a union; the tags cannot be compared then, and
  // the links are read anew.
  const auto* linkKinds = dynamic_cast<const UnionFormatter<M::INodeLink>*>(
      &options.Resolver().Get<std::shared_ptr<M::INodeLink>>());
  // The context holds the collection weakly, so it can be gone; that also leads to a full read of
  // the links.
  const auto linkNodes = nodeContext_ ? nodeContext_->nodeFactoryCollection.lock() : nullptr;
  const auto keepsLinks = [&](const MessagePackReader& saved, const std::vector<M::NodeLinkPtr>& live) {
    return linkKinds && linkNodes && SameLinks(saved, live, *linkKinds, *linkNodes);
  };
  if (inputs) {
    // When the links are kept, the Record's list stays empty and Apply must not restore it. A
    // record without this key leaves the flag false, so Apply then restores an empty list. The
    // outputs below work the same way.
    record->keepInputs = keepsLinks(*inputs, node->inputs());
    if (!record->keepInputs) ReadValue(*inputs, options, NodeKey::inputs, *record);
  }
  if (outputs) {
    record->keepOutputs = keepsLinks(*outputs, node->outputs());
    if (!record->keepOutputs) ReadValue(*outputs, options, NodeKey::outputs, *record);
  }
  // Tests the kind's key list first, so this applies to composites alone. Apply dereferences the
  // children without looking, which this check makes possible.
  if (std::find(keys_.begin(), keys_.end(), NodeKey::serializeChildren) != keys_.end() && !record->children) {
    ThrowNullKey("collection");
  }
  // An empty id means no manager was saved, so neither the collection nor a lookup is needed.
  if (!record->managerId.empty()) {
    if (!managerCollection_) {
      throw Velmora::Platform::InvalidOperationException("Node records need the manager collection");
    }
    record->manager = managerCollection_->GetManager(record->managerId);
  }
  // The step shares ownership of the node and the Record, but holds the formatter as a plain
  // pointer, so the formatter must outlive the plan.
  plan.Add([this, node, record] { Apply(*node, *record); });
  // Stored after the node's own step is added, so the end of the range includes it. A later record
  // with the same ids but other bytes replaces this entry.
  if (!memoKey.empty()) plan.Memo()[memoKey] = {reader.Identity(), &kind, node, firstStep, plan.StepCount()};
  return node;
}

// Runs as a plan step and copies the Record to the node in the kind's key order, whatever order
// the save had. The reference casts to a kind throw if the key list does not belong to the node.
void NodeRecordFormatterBase::Apply(M::BaseNode& node, Record& r) const {
  for (NodeKey key : keys_) {
    switch (key) {
      case NodeKey::Level:
        node.SetLevel(r.level);
        break;
      case NodeKey::NodeID:
        node.SetNodeID(r.nodeId.value_or(std::string()));
        break;
      case NodeKey::StageID:
        node.SetStageID(r.stageId.value_or(std::string()));
        break;
      case NodeKey::Active:
        node.SetActive(r.active);
        break;
      // A record without a set keeps the node's own: a node without attributes cannot step.
      case NodeKey::Attributes:
        if (r.inPlace) {
          // Counts along with the live set, pairing saved and live values by position as
          // RecordsFitting checked them.
          uint32_t i = 0;
          for (const auto& [name, data] : r.inPlace->set->attributes) {
            const MessagePackReader pair = r.inPlace->records.Value(i++).Element(1);
            // No check is made here; RecordsFitting has already found each record to be exactly
            // AttributeData.
            auto& values = static_cast<M::AttributeData&>(*data);
            // Overwrites the numbers inside the existing records, so the set and its attribute
            // objects stay the same ones.
            pair.Element(0).ReadBigIntegerInto(values.MutableBaseValue());
            pair.Element(1).ReadBigIntegerInto(values.MutableCurrentValue());
          }
          r.inPlace->set->effects = std::move(r.inPlace->effects);
          // Another step may have given the node a set of its own since this record was read.
          if (node.Attributes() != r.inPlace->set) node.SetAttributes(r.inPlace->set);
        } else if (r.attributes) {
          node.SetAttributes(r.attributes);
        }
        break;
      case NodeKey::activeManagerId:
        // Without a manager in the save, or when the lookup gave none, the node keeps the one it
        // has.
        if (r.manager) node.SetActiveManager(r.manager);
        break;
      case NodeKey::inputResource:
        node.SetRawInputResource(r.inputResource);
        break;
      case NodeKey::outputResource:
        node.SetRawOutputResource(r.outputResource);
        break;
      case NodeKey::inputs:
        // Skipped for kept links, whose list in the Record is empty: restoring it would drop the
        // very links found to match.
        if (!r.keepInputs) node.RestoreInputs(r.inputs);
        break;
      case NodeKey::outputs:
        if (!r.keepOutputs) node.RestoreOutputs(r.outputs);
        break;
      case NodeKey::simTime:
        node.SetSimTime(r.simTime);
        break;
      case NodeKey::serializeChildren:
        dynamic_cast<M::CompositeNode&>(node).SetChildren(*r.children);
        break;
      case NodeKey::capacity:
        dynamic_cast<M::StorageNode&>(node).SetCapacity(r.capacity);
        break;
      case NodeKey::InfiniteResource:
        dynamic_cast<M::StorageNode&>(node).InfiniteResource = r.infiniteResource;
        break;
      case NodeKey::InfiniteCapacity:
        dynamic_cast<M::StorageNode&>(node).InfiniteCapacity = r.infiniteCapacity;
        break;
      case NodeKey::storageCache:
        dynamic_cast<M::SinkNode&>(node).storageCache = r.storageCache;
        break;
      case NodeKey::Locked:
        // The same two worker kinds as in WriteValue, tried in the same order.
        if (auto* production = dynamic_cast<M::ProductionWorkerNode*>(&node)) {
          production->SetLocked(r.locked);
        } else {
          dynamic_cast<M::WarehouseWorkerNode&>(node).SetLocked(r.locked);
        }
        break;
      case NodeKey::Progress:
      case NodeKey::DistanceTraveled:
      case NodeKey::LoadingElapsed:
      case NodeKey::LoadingDuration:
      case NodeKey::TargetAmount:
        break;
    }
  }
}

using K = NodeKey;

// Composites lead with their children, so Apply sets those before the composite's other values.
ProductionCompositeNodeFormatter::ProductionCompositeNodeFormatter(DiContainer& c)
    : NodeRecordFormatter(c, Prefixed({K::serializeChildren})) {}
ProductionSourceNodeFormatter::ProductionSourceNodeFormatter(DiContainer& c)
    : NodeRecordFormatter(c, BaseKeys()) {}
ProductionStorageNodeFormatter::ProductionStorageNodeFormatter(DiContainer& c)
    : NodeRecordFormatter(c, StorageKeys()) {}
// The one kind that saves Progress, written for its key order but not restored; the warehouse
// worker below shares just the Locked key.
ProductionWorkerNodeFormatter::ProductionWorkerNodeFormatter(DiContainer& c)
    : NodeRecordFormatter(c, WorkerKeys({K::Locked, K::Progress})) {}
TransportStorageNodeFormatter::TransportStorageNodeFormatter(DiContainer& c)
    : NodeRecordFormatter(c, StorageKeys()) {}
TransportWorkerNodeFormatter::TransportWorkerNodeFormatter(DiContainer& c)
    : NodeRecordFormatter(c, WorkerKeys({})) {}
WarehouseCompositeNodeFormatter::WarehouseCompositeNodeFormatter(DiContainer& c)
    : NodeRecordFormatter(c, Prefixed({K::serializeChildren})) {}
WarehouseSinkNodeFormatter::WarehouseSinkNodeFormatter(DiContainer& c) : NodeRecordFormatter(c, SinkKeys()) {}
WarehouseWorkerNodeFormatter::WarehouseWorkerNodeFormatter(DiContainer& c)
    : NodeRecordFormatter(c, WorkerKeys({K::Locked})) {}

// The position of a name in this table is its number in Serialize and in the switch of
// Deserialize, so the three must change together.
template <class Link>
LinkRecordFormatter<Link>::LinkRecordFormatter(DiContainer& container)
    : nodeContext_(container.TryResolve<M::NodeContext>()),
      keys_({"upStreamNodeId", "downStreamNodeId", "Weight", "StageId"}) {}

template <class Link>
void LinkRecordFormatter<Link>::Serialize(MessagePackWriter& writer, const std::shared_ptr<Link>& link,
                                          const MessagePackSerializerOptions&) {
  if (!link) return writer.WriteNil();
  // An end that is not set is written as an empty id, which reads back as not set, so one broken
  // link cannot stop the whole save.
  const auto upstream = link->Upstream();
  const auto downstream = link->Downstream();
  writer.WriteMapHeader(4);
  keys_.WriteKey(writer, 0);
  // A set end is written by its id alone, so reading needs the node to be known under the link's
  // stage.
  writer.Write(upstream ? std::string_view(upstream->NodeID()) : std::string_view());
  keys_.WriteKey(writer, 1);
  writer.Write(downstream ? std::string_view(downstream->NodeID()) : std::string_view());
  keys_.WriteKey(writer, 2);
  writer.Write(link->Weight());
  keys_.WriteKey(writer, 3);
  writer.Write(std::string_view(link->StageId()));
}

// Collects the four values first and builds the link afterwards, so the saved order of the keys
// does not affect the order of the setters.
template <class Link>
std::shared_ptr<Link> LinkRecordFormatter<Link>::Deserialize(MessagePackReader& reader,
                                                             const MessagePackSerializerOptions&) {
  if (reader.IsNil()) return nullptr;
  std::optional<std::string> upstream;
  std::optional<std::string> downstream;
  std::optional<std::string> stageId;
  float weight = 0;
  const uint32_t count = reader.MapLength();
  for (uint32_t i = 0; i < count; ++i) {
    // The table turns a name into its position; an unknown name falls to the default case and is
    // skipped.
    switch (keys_.Find(reader.KeyBytes(i))) {
      case 0:
        upstream = reader.Value(i).ReadNullableString();
        break;
      case 1:
        downstream = reader.Value(i).ReadNullableString();
        break;
      case 2:
        weight = reader.Value(i).ReadSingle();
        break;
      case 3:
        stageId = reader.Value(i).ReadNullableString();
        break;
      default:
        break;
    }
  }
  auto link = std::make_shared<Link>(nodeContext_);
  // A missing or nil stage or end id is refused, while an empty text passes, since that is how
  // Serialize writes an end that is not set.
  if (!stageId) ThrowNullKey("key");
  // Set before the ends, because a node is identified by stage and id together, as the lookup in
  // SameLinks shows.
  link->SetStageId(*stageId);
  if (!upstream) ThrowNullKey("key");
  link->SetUpStreamNodeId(*upstream);
  if (!downstream) ThrowNullKey("key");
  link->SetDownStreamNodeId(*downstream);
  link->SetWeight(weight);
  return link;
}

// The member bodies are in this source file, so other files can link just the kinds instantiated
// here; a new link kind needs its own line.
template class LinkRecordFormatter<M::SinkInputLink>;
template class LinkRecordFormatter<M::WorkerNodeLink>;
template class LinkRecordFormatter<M::StorageNodeLink>;
template class LinkRecordFormatter<M::CompositeNodeLink>;
template class LinkRecordFormatter<M::SourceNodeLink>;

// The tags are part of the save format: giving a number to another kind would make existing saves
// read as the wrong link type. SameLinks also compares saved tags with these through TagOf.
INodeLinkFormatter::INodeLinkFormatter(DiContainer&) : UnionFormatter("Velmora.Mintwell.INodeLink") {
  Add<M::SinkInputLink>(0);
  Add<M::WorkerNodeLink>(1);
  Add<M::StorageNodeLink>(2);
  Add<M::CompositeNodeLink>(3);
  Add<M::SourceNodeLink>(4);
}

// Tags 0 to 3 mean the same kinds as in the interface union above, and should stay in step with
// it.
BaseNodeLinkFormatter::BaseNodeLinkFormatter(DiContainer&) : UnionFormatter("Velmora.Mintwell.BaseNodeLink") {
  Add<M::SinkInputLink>(0);
  Add<M::WorkerNodeLink>(1);
  Add<M::StorageNodeLink>(2);
  Add<M::CompositeNodeLink>(3);
}

}  // namespace Velmora::GameSave

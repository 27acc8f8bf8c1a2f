// Node and link records against a hand-made live graph: the bytes of each record, how a record is
// applied to the live node of its ids, and that a record that fails leaves the live graph alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "Economy/Managers/Manager.h"
#include "FormatsTestSupport.h"
#include "GameSave/Formats/NodeFormatters.h"
#include "Platform/Core/Log.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::GameSave::Testing {
namespace {

using Velmora::Platform::BigInteger;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;

using NodeGraphFormats = SmallGraph;

// MessagePack binary of five bytes: c4 is the type, 05 the length, and the value follows with its
// lowest byte first, so 00 e4 0b 54 02 is 0x02540BE400, or 10000000000.
const std::string kScale = "c4 05 00 e4 0b 54 02";  // 10^10
// A resource is a two-element array of name and amount. Zero still takes one byte (c4 01 00), not
// an empty binary.
const std::string kZeroResource = "92 " + Str("VLResource") + " c4 01 00";

// The one-attribute set the hand-made nodes carry, as its union.
std::string RateSetBytes() {
  // Two unions are nested here, each a two-element array of a tag and a body. The tag is forced to
  // the five-byte int32 form (d2 00 00 00 00), although zero would fit in one byte. The outer body
  // holds a one-entry map and an empty array; the inner body holds the attribute's two numbers,
  // both 10^10.
  return "92 d2 00 00 00 00 92 81 " + Str(M::AttributeKeys::CONVERSION_RATE) + " 92 d2 00 00 00 00 92 " +
         kScale + " " + kScale + " 90";
}

// Replaces whatever set the node has, so that its record matches RateSetBytes. The value given
// here has to encode to the bytes of kScale.
void GiveRateSet(M::BaseNode& node) {
  node.SetAttributes(M::MakeAttributeSet({{M::AttributeKeys::CONVERSION_RATE, M::NumberUtil::SCALE}}));
}

// The ids and the stage are plain text and go through Str, but the weight is hex that is pasted in
// as it stands. The caller therefore picks its encoding, such as ca 3f c0 00 00 for the float 1.5.
std::string LinkBytes(const std::string& up, const std::string& down, const std::string& weight,
                      const std::string& stage) {
  return "84 " + Str("upStreamNodeId") + " " + Str(up) + " " + Str("downStreamNodeId") + " " + Str(down) +
         " " + Str("Weight") + " " + weight + " " + Str("StageId") + " " + Str(stage);
}

// Written through its concrete type, a link is the bare map. Written through the NodeLinkPtr
// interface, the same map is wrapped in a union whose tag, 2, tells the reader which kind of link
// to make.
TEST_F(NodeGraphFormats, ALinkRecordIsFourKeysInOrder) {
  auto storage = AddNode<M::ProductionStorageNode>("s1", "store");
  auto worker = AddNode<M::ProductionWorkerNode>("s1", "worker");
  auto link = std::make_shared<M::StorageNodeLink>(context_);
  link->SetUpstream(storage);
  link->SetDownstream(worker);
  link->SetWeight(1.5f);
  const std::string record = LinkBytes("store", "worker", "ca 3f c0 00 00", "s1");
  EXPECT_EQ(ToHex(Write(link)), record);
  // Pins the header by hand, apart from the helpers: 84 is a map of four, and ae is a string of 14
  // characters, the length of upStreamNodeId.
  EXPECT_EQ(record.substr(0, 5), "84 ae");
  EXPECT_EQ(ToHex(Write(M::NodeLinkPtr(link))), "92 d2 00 00 00 02 " + record);

  const auto read = Read<std::shared_ptr<M::StorageNodeLink>>(Hex(record));
  // Nodes are matched to live ones but links are not: the read gives a new link whose ends are the
  // very nodes already in the stage.
  ASSERT_NE(read, link);
  EXPECT_EQ(read->Upstream(), storage);
  EXPECT_EQ(read->Downstream(), worker);
  EXPECT_EQ(read->Weight(), 1.5f);
}

// StageId comes first in this record but last in a written one. Since the ends are looked up in
// that stage, the reader can't depend on having the stage when it meets an id.
TEST_F(NodeGraphFormats, LinkRecordsReadInAnyOrderAndWithoutAWeight) {
  auto source = AddNode<M::ProductionSourceNode>("s1", "src");
  auto worker = AddNode<M::ProductionWorkerNode>("s1", "worker");
  const std::string reversed = "84 " + Str("StageId") + " " + Str("s1") + " " + Str("Weight") +
                               " ca 40 00 00 00 " + Str("downStreamNodeId") + " " + Str("worker") + " " +
                               Str("upStreamNodeId") + " " + Str("src");
  const auto link = Read<M::NodeLinkPtr>(Hex("92 d2 00 00 00 04 " + reversed));
  ASSERT_TRUE(std::dynamic_pointer_cast<M::SourceNodeLink>(link));
  EXPECT_EQ(link->Upstream(), source);
  EXPECT_EQ(link->Downstream(), worker);
  EXPECT_EQ(link->Weight(), 2.0f);

  // Two gaps in one record: no Weight, which reads as 0, and a downstream id that s1 does not
  // hold, which leaves that end unset without failing the read. Compare LinkRecordFailures, where
  // an unknown stage does throw.
  const std::string noWeight = "83 " + Str("upStreamNodeId") + " " + Str("src") + " " +
                               Str("downStreamNodeId") + " " + Str("gone") + " " + Str("StageId") + " " +
                               Str("s1");
  const auto partial = Read<std::shared_ptr<M::SourceNodeLink>>(Hex(noWeight));
  EXPECT_EQ(partial->Weight(), 0.0f);
  EXPECT_EQ(partial->Upstream(), source);
  EXPECT_FALSE(partial->Downstream());
}

TEST_F(NodeGraphFormats, ALinkWithAnUnsetEndIsWrittenSoItReadsBackUnset) {
  auto worker = AddNode<M::ProductionWorkerNode>("s1", "worker");
  auto link = std::make_shared<M::WorkerNodeLink>(context_);
  {
    // This node gets no id and is not added to the stage, and its local owner goes at the end of
    // the block. The upstream end is then written as an empty string, and reading that string
    // finds no node.
    auto gone = std::make_shared<M::ProductionStorageNode>(context_);
    gone->SetStageID("s1");
    link->SetUpstream(gone);
  }
  link->SetDownstream(worker);
  const auto bytes = Write(M::NodeLinkPtr(link));
  EXPECT_EQ(ToHex(bytes), "92 d2 00 00 00 01 " + LinkBytes("", "worker", "ca 00 00 00 00", "s1"));
  const auto read = Read<M::NodeLinkPtr>(bytes);
  EXPECT_FALSE(read->Upstream());
  EXPECT_EQ(read->Downstream(), worker);
}

// A stage that is absent or unknown, or a nil where an id string belongs, makes the read throw.
// These records carry no union header because they are read as a concrete link type.
TEST_F(NodeGraphFormats, LinkRecordFailures) {
  AddNode<M::ProductionSourceNode>("s1", "src");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"NoStage",
       "82 " + Str("upStreamNodeId") + " " + Str("src") + " " + Str("downStreamNodeId") + " " + Str("x")},
      {"UnknownStage", LinkBytes("src", "x", "00", "s9")},
      {"NilEnd", "84 " + Str("upStreamNodeId") + " c0 " + Str("downStreamNodeId") + " " + Str("x") + " " +
                     Str("Weight") + " 00 " + Str("StageId") + " " + Str("s1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_ANY_THROW(Read<std::shared_ptr<M::SinkInputLink>>(Hex(c.bytes)));
  }
  // A union must be an array of two, and 91 00 is an array of one. The explicit catch is there to
  // check the message text; FAIL is reached only if nothing was thrown.
  try {
    Read<M::NodeLinkPtr>(Hex("91 00"));
    FAIL();
  } catch (const MessagePackSerializationException& error) {
    EXPECT_STREQ(error.what(), "Invalid Union data was detected. Type:global::Velmora.Mintwell.INodeLink");
  }
}

// The header 8b announces 11 entries, and the time 1234 is written as cd 04 d2, a 16-bit integer
// (0x04d2). Unset parts are still written: an empty manager id as a0 and both link lists as 90.
TEST_F(NodeGraphFormats, ASourceNodeRecordMatchesItsLayout) {
  auto source = AddNode<M::ProductionSourceNode>("s1", "src");
  GiveRateSet(*source);
  source->SetLevel(3);
  source->SetSimTime(1234);
  const std::string record = "8b " + Str("Level") + " 03 " + Str("NodeID") + " " + Str("src") + " " +
                             Str("StageID") + " " + Str("s1") + " " + Str("Active") + " c2 " +
                             Str("Attributes") + " " + RateSetBytes() + " " + Str("activeManagerId") +
                             " a0 " + Str("inputResource") + " " + kZeroResource + " " +
                             Str("outputResource") + " " + kZeroResource + " " + Str("_inputs") + " 90 " +
                             Str("_outputs") + " 90 " + Str("simTime") + " cd 04 d2";
  EXPECT_EQ(ToHex(Write(M::NodePtr(source))), "92 d2 00 00 00 08 " + record);

  // Clears the live values first, so the 3 and 1234 checked below can only have come from the
  // record. The read returns the same object because its stage and node ids name a live node.
  source->SetLevel(0);
  source->SetSimTime(0);
  const auto read = Read<M::NodePtr>(Hex("92 d2 00 00 00 08 " + record));
  EXPECT_EQ(read, source);
  EXPECT_EQ(source->Level(), 3);
  EXPECT_EQ(source->SimTime(), 1234);
}

// The record does carry the worker's progress, but reading it into a live worker does not apply
// it. Here the lock flag comes back from the save, while the distance of 3.5 and the loading time
// of 40 do not.
TEST_F(NodeGraphFormats, WorkerRecordsKeepTheLiveWorkersCycle) {
  auto worker = AddNode<M::ProductionWorkerNode>("s1", "w");
  worker->SetLocked(false);
  M::WorkerProgress progress;
  progress.distanceTraveled = 3.5f;
  progress.loadingElapsed = 40;
  worker->RestoreProgress(progress);
  // The first six bytes are the union header: 92, d2 and a four-byte tag. A one-byte map header
  // stops at 15 entries, so 17 needs de and a 16-bit count, 00 11.
  const auto bytes = Write(M::NodePtr(worker));
  // Seventeen keys: a map 16 header.
  EXPECT_EQ(ToHex({bytes.begin() + 6, bytes.begin() + 9}), "de 00 11");
  EXPECT_NE(ToHex(bytes).find(Str("Progress") + " ca"), std::string::npos);

  worker->RestoreProgress(M::WorkerProgress{});
  worker->SetLocked(true);
  Read<M::NodePtr>(bytes);
  EXPECT_FALSE(worker->Locked());
  EXPECT_EQ(worker->DistanceTraveled(), 0.0f);
  EXPECT_EQ(worker->LoadingElapsed(), 0);
}

// A key missing from the record resets a plain member to zero instead of keeping the live value:
// level 7 and time 99 both become 0. The attribute set is the exception.
TEST_F(NodeGraphFormats, MissingAndExtraKeys) {
  auto source = AddNode<M::ProductionSourceNode>("s1", "src");
  source->SetLevel(7);
  source->SetSimTime(99);
  const M::AttributeSetPtr attributes = source->Attributes();
  // Only the ids, an extra key of a nested type, and the ids again in another order.
  const std::string record = "83 " + Str("StageID") + " " + Str("s1") + " " + Str("extra") +
                             " 92 81 a1 61 c3 90 " + Str("NodeID") + " " + Str("src");
  Read<std::shared_ptr<M::ProductionSourceNode>>(Hex(record));
  EXPECT_EQ(source->Level(), 0);
  EXPECT_EQ(source->SimTime(), 0);
  // A node whose record has no set keeps its own.
  EXPECT_EQ(source->Attributes(), attributes);
}

// A saved set is written into the live one when it holds the same keys and nobody else holds the
// live set; otherwise the node gets the saved set as a new one. Either way the node reads back as
// saved, and only once the whole value has read.
TEST_F(NodeGraphFormats, SavedAttributesReadIntoTheLiveSetOrANewOne) {
  // About 100 bits, so the number takes 13 bytes. Together with the -300 below, this covers both a
  // value wider than a 64-bit integer and a negative one.
  const BigInteger big = BigInteger::Pow(10, 30) + 7;  // more than 8 bytes
  const std::string cost = M::AttributeKeys::BARRIER_REMOVAL_COST_MULTIPLIER;
  const std::string duration = M::AttributeKeys::BARRIER_REMOVAL_DURATION_MULTIPLIER;
  auto node = AddNode<M::ProductionSourceNode>("s1", "src");
  // Keeps the first set alive after the loop gives the node other sets. The reference `live`
  // points into it and supplies the expected values in each case.
  const M::AttributeSetPtr original = node->Attributes();
  auto& live = dynamic_cast<M::AttributeSet&>(*original);
  // Multipliers are fixed-point with SCALE standing for 1, so SCALE * 2 doubles the base value.
  // That is why the current cost is expected to be big * 2.
  const auto doubled = M::AttributeEffect::Create("Boost", cost, M::AttributeEffectOperation::Multiply,
                                                  M::NumberUtil::SCALE * 2);
  live.UpdateBaseValue(cost, big);
  live.UpdateBaseValue(duration, -300);
  live.ApplyEffect(doubled);
  const auto saved = Write(M::NodePtr(node));
  // A list of two nodes: the good record, then one that names the unknown stage s9. The failure
  // comes after the first record has been read, which shows that its attributes are not applied
  // until the whole list has succeeded.
  std::vector<uint8_t> savedThenBad = Hex("92");
  savedThenBad.insert(savedThenBad.end(), saved.begin(), saved.end());
  const auto bad = Hex("92 d2 00 00 00 08 82 " + Str("NodeID") + " " + Str("src") + " " + Str("StageID") +
                       " " + Str("s9"));
  savedThenBad.insert(savedThenBad.end(), bad.begin(), bad.end());

  enum class Live { Same, OtherKeys, Shared };
  struct Case {
    const char* name;
    Live live;
    bool keepsSet;
  };
  for (const Case& c : {Case{"SameKeys", Live::Same, true}, Case{"OtherKeys", Live::OtherKeys, false},
                        Case{"SharedSet", Live::Shared, false}}) {
    SCOPED_TRACE(c.name);
    // The live set gets values that differ from the saved ones, 5 for the cost and 1 for other
    // keys. OtherKeys keeps just the cost, so its key list can't match the save.
    std::vector<std::pair<std::string, int64_t>> keys{{cost, 5}};
    if (c.live != Live::OtherKeys) {
      keys.clear();
      for (const auto& key : live.Keys()) keys.emplace_back(key, key == cost ? 5 : 1);
    }
    node->SetAttributes(M::MakeAttributeSet(keys));
    // Watched without holding it: a set held elsewhere is not written into.
    const std::weak_ptr<M::IAttributeSet> before = node->Attributes();
    // A second owner is what makes the set count as shared. In the other cases this stays null,
    // because even an idle extra pointer would change the outcome.
    const M::AttributeSetPtr holder = c.live == Live::Shared ? node->Attributes() : nullptr;

    // The failing read has to run before the good one, while the live cost is still 5. Afterwards
    // both the set object and its value must be unchanged.
    EXPECT_ANY_THROW(Read<std::vector<M::NodePtr>>(savedThenBad));
    EXPECT_EQ(node->Attributes(), before.lock());
    EXPECT_EQ(node->Attributes()->Item(cost)->BaseValue(), 5);

    Read<M::NodePtr>(saved);
    // Compares object identity, not content. If the old set was replaced and had no other owner,
    // lock() gives null, which also differs from the node's new set.
    EXPECT_EQ(node->Attributes() == before.lock(), c.keepsSet);
    const auto& read = dynamic_cast<const M::AttributeSet&>(*node->Attributes());
    EXPECT_EQ(read.Keys(), live.Keys());
    for (const auto& key : live.Keys()) {
      EXPECT_EQ(read.Item(key)->BaseValue(), live.Item(key)->BaseValue()) << key;
      EXPECT_EQ(read.Item(key)->CurrentValue(), live.Item(key)->CurrentValue()) << key;
    }
    EXPECT_EQ(read.effects.Count(), 1u);
    EXPECT_EQ(read.Item(cost)->CurrentValue(), big * 2);
    EXPECT_EQ(read.Item(duration)->BaseValue(), -300);
    if (holder) {
      // The other owner must not see the load: its cost stays 5 although the node now reads the
      // saved number.
      EXPECT_EQ(holder->Item(cost)->BaseValue(), 5);
    }
  }
}

// A node's live links stay when the save holds the same links; any difference (a weight, an end,
// an end the stage no longer holds) reads the saved links as new ones.
TEST_F(NodeGraphFormats, SavedLinksKeepTheLiveLinksOnlyWhenTheyAreTheSame) {
  enum class Change { None, Weight, End, EndGoneFromTheStage };
  struct Case {
    const char* name;
    Change change;
  };
  for (const Case& c :
       {Case{"Unchanged", Change::None}, Case{"OtherWeight", Change::Weight}, Case{"OtherEnd", Change::End},
        Case{"EndGoneFromTheStage", Change::EndGoneFromTheStage}}) {
    SCOPED_TRACE(c.name);
    // Drops the stage left by the previous case, so that each case starts with fresh nodes under
    // the same ids.
    collection_->factories.Remove("s1");
    auto storage = AddNode<M::ProductionStorageNode>("s1", "store");
    auto other = AddNode<M::ProductionStorageNode>("s1", "other");
    auto worker = AddNode<M::ProductionWorkerNode>("s1", "w");
    auto link = std::make_shared<M::StorageNodeLink>(context_);
    link->SetUpstream(storage);
    link->SetDownstream(worker);
    link->SetWeight(1.5f);
    worker->RestoreInputs({link});
    const auto bytes = Write(M::NodePtr(worker));

    // The changes are made after the bytes are taken, so the save still says store, w and 1.5. In
    // the last case the live link itself is untouched; only the lookup of "store" in the stage now
    // fails.
    if (c.change == Change::Weight) link->SetWeight(2.0f);
    if (c.change == Change::End) link->SetUpstream(other);
    if (c.change == Change::EndGoneFromTheStage) Factory("s1")->nodes.Remove("store");
    Read<M::NodePtr>(bytes);
    ASSERT_EQ(worker->inputs().size(), 1u);
    const auto& read = worker->inputs()[0];
    // The same link object survives only in the unchanged case. In the others the saved values
    // win, so a live weight of 2.0 reads back as 1.5.
    EXPECT_EQ(read == link, c.change == Change::None);
    EXPECT_EQ(read->Weight(), 1.5f);
    EXPECT_EQ(read->Upstream(), c.change == Change::EndGoneFromTheStage ? nullptr : storage);
    EXPECT_EQ(read->Downstream(), worker);
  }
}

// The worker is saved inactive but with manager m1, and it reads back active: a manager found by
// its id overrides the saved flag. The manager must be registered in managers_ for that lookup to
// work.
TEST_F(NodeGraphFormats, AManagerNamedByTheRecordMakesTheWorkerActive) {
  auto worker = AddNode<M::WarehouseWorkerNode>("s1", "cart");
  auto manager = std::make_shared<M::Manager>();
  manager->SetID("m1");
  managers_->byId.Add("m1", manager);
  worker->SetActiveManager(manager);
  worker->SetActive(false);
  const auto bytes = Write(M::NodePtr(worker));

  worker->SetActiveManager(nullptr);
  Read<M::NodePtr>(bytes);
  EXPECT_EQ(worker->ActiveManager(), manager);
  EXPECT_TRUE(worker->Active());

  // An empty id leaves the manager the node has.
  auto other = AddNode<M::WarehouseWorkerNode>("s1", "cart2");
  // This record is written while the node has no manager. Reading it can't remove one assigned
  // later, so loading such a save over a managed worker leaves the manager in place.
  const auto empty = Write(M::NodePtr(other));
  other->SetActiveManager(manager);
  Read<M::NodePtr>(empty);
  EXPECT_EQ(other->ActiveManager(), manager);
}

// The order matters because each child record carries its own Active flag. If the composite's
// state went first, the children's flags would overwrite it, and `locked`, which was not activated
// here, would stay inactive.
TEST_F(NodeGraphFormats, ACompositeAppliesItsStateAfterItsChildren) {
  auto composite = AddNode<M::WarehouseCompositeNode>("s1", "wh");
  auto cart = AddNode<M::WarehouseWorkerNode>("s1", "cart");
  auto locked = AddNode<M::WarehouseWorkerNode>("s1", "locked");
  cart->SetLocked(false);
  composite->SetChildren({cart, locked});
  cart->SetActive(true);
  const auto bytes = Write(M::NodePtr(composite));
  EXPECT_EQ(ToHex({bytes.begin() + 6, bytes.begin() + 7}), "8c");

  // Undoes the live state so the read has to rebuild it: the children list is filled from the
  // records, and its first entry is the existing cart, not a copy.
  cart->SetActive(false);
  composite->SetChildren({});
  Read<M::NodePtr>(bytes);
  ASSERT_EQ(composite->Children().size(), 2u);
  EXPECT_EQ(composite->Children()[0], cart);
  // Every cart, locked or not, takes the composite's saved state.
  EXPECT_TRUE(cart->Active());
  EXPECT_TRUE(locked->Active());
}

// An empty entry (an unknown tag reads as one) among a composite's children would be stepped
// later; the record is refused and the live node keeps what it had.
TEST_F(NodeGraphFormats, AnEmptyChildIsRefused) {
  auto composite = AddNode<M::WarehouseCompositeNode>("s1", "wh");
  auto cart = AddNode<M::WarehouseWorkerNode>("s1", "cart");
  composite->SetChildren({cart});
  auto bytes = Write(M::NodePtr(composite));
  // The first child's union tag, just after the key and the list's header, becomes unknown.
  const std::string key = "_serializeChildren";
  const auto at = std::search(bytes.begin(), bytes.end(), key.begin(), key.end());
  ASSERT_NE(at, bytes.end());
  // Skips the key's text and the one-byte list header, to land on the child's union. Its bytes are
  // 92, d2 and four tag bytes with the highest first, so index 5 is the tag's low byte and 0x63
  // turns it into 99.
  const auto child = at + static_cast<std::ptrdiff_t>(key.size()) + 1;
  ASSERT_EQ(ToHex({child, child + 5}), "92 d2 00 00 00");
  child[5] = 0x63;
  // Empties the live list, so that any child showing up after the throw would reveal a partly
  // applied record.
  composite->SetChildren({});
  EXPECT_THROW(Read<M::NodePtr>(bytes), MessagePackSerializationException);
  EXPECT_TRUE(composite->Children().empty());
}

TEST_F(NodeGraphFormats, ARecordWithoutALiveNodeMakesANewOne) {
  auto source = AddNode<M::ProductionSourceNode>("s1", "src");
  source->SetLevel(4);
  auto bytes = Write(M::NodePtr(source));
  // Removes the node from the stage only after it was written. `source` still owns the old object,
  // so the check that the read gives a different one is meaningful.
  Factory("s1")->nodes.Remove("src");
  LogCapture log;
  const auto read = Read<M::NodePtr>(bytes);
  ASSERT_TRUE(read);
  EXPECT_NE(read, source);
  EXPECT_EQ(read->Level(), 4);
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            std::vector<std::string>{"--- Warning, Matching Node not found during serialization : s1.src"});
}

TEST_F(NodeGraphFormats, AnUnknownTagInAListReadsAsNull) {
  auto source = AddNode<M::ProductionSourceNode>("s1", "src");
  // A list of two whose first entry has tag 9 and an empty map as its body. The unknown body must
  // be skipped in full, or the valid node appended after it would be read from the wrong byte.
  std::vector<uint8_t> bytes = Hex("92 92 d2 00 00 00 09 80");
  const auto node = Write(M::NodePtr(source));
  bytes.insert(bytes.end(), node.begin(), node.end());
  const auto list = Read<std::vector<M::NodePtr>>(bytes);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0]);
  EXPECT_EQ(list[1], source);
}

// Each list holds a good record that would set a to level 5 and a bad one that starts with level
// 9. Both live levels must stay 1, so neither the earlier node nor the failing one may be touched
// before the list has read. This also lets all the cases share one graph.
TEST_F(NodeGraphFormats, AFailedRecordLeavesTheLiveGraphAsItWas) {
  auto first = AddNode<M::ProductionSourceNode>("s1", "a");
  auto second = AddNode<M::ProductionSourceNode>("s1", "b");
  AddNode<M::ProductionStorageNode>("s1", "storage");
  first->SetLevel(5);
  const auto good = Write(M::NodePtr(first));
  first->SetLevel(1);
  second->SetLevel(1);

  // The header 84 promises four entries: Level and three more from the body. Cases that need only
  // the two ids add a nil "x" to make up the count, so they fail for their own reason and not for
  // a short map.
  auto withLevel = [](const std::string& body) {
    return "92 d2 00 00 00 08 84 " + Str("Level") + " 09 " + body;
  };
  struct Case {
    const char* name;
    std::string record;
  };
  const Case cases[] = {
      {"UnknownStage", withLevel(Str("NodeID") + " " + Str("b") + " " + Str("StageID") + " " + Str("s9") +
                                 " " + Str("x") + " c0")},
      {"NilStage",
       withLevel(Str("NodeID") + " " + Str("b") + " " + Str("StageID") + " c0 " + Str("x") + " c0")},
      {"OtherKind", withLevel(Str("NodeID") + " " + Str("storage") + " " + Str("StageID") + " " + Str("s1") +
                              " " + Str("x") + " c0")},
      {"UnknownManager", withLevel(Str("NodeID") + " " + Str("b") + " " + Str("StageID") + " " + Str("s1") +
                                   " " + Str("activeManagerId") + " " + Str("nobody"))},
      {"NotAMap", "92 d2 00 00 00 08 93 01 02 03"},
      {"CompositeWithoutChildren",
       "92 d2 00 00 00 07 82 " + Str("NodeID") + " " + Str("a") + " " + Str("StageID") + " " + Str("s1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> list = Hex("92");
    list.insert(list.end(), good.begin(), good.end());
    const auto bad = Hex(c.record);
    list.insert(list.end(), bad.begin(), bad.end());
    EXPECT_ANY_THROW(Read<std::vector<M::NodePtr>>(list));
    EXPECT_EQ(first->Level(), 1);
    EXPECT_EQ(second->Level(), 1);
  }
}

// Links have no id to be matched by, so equal records are not merged: each gives its own link, and
// the two share the same live end nodes. The weight ca 3f 80 00 00 is 1.0.
TEST_F(NodeGraphFormats, TheSameSavedLinkReadTwiceGivesTwoLinks) {
  auto source = AddNode<M::ProductionSourceNode>("s1", "src");
  auto worker = AddNode<M::ProductionWorkerNode>("s1", "w");
  const std::string link = "92 d2 00 00 00 04 " + LinkBytes("src", "w", "ca 3f 80 00 00", "s1");
  const auto links = Read<std::vector<M::NodeLinkPtr>>(Hex("92 " + link + " " + link));
  ASSERT_EQ(links.size(), 2u);
  EXPECT_NE(links[0], links[1]);
  EXPECT_EQ(links[0]->Upstream(), links[1]->Upstream());
}

}  // namespace
}  // namespace Velmora::GameSave::Testing

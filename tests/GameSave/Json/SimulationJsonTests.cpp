/*
 * Writes simulation objects to JSON and reads them back, from whole stages down to single numbers,
 * and checks both the text and the rebuilt objects. The fixture fills a container with the design
 * data and the JSON bindings, starts it and takes the serializer from it. Whole graphs go through
 * that serializer; the finer tests build a JsonSerializer from its settings, where one instance
 * remembers the ids it has met, so the order of writes and reads on it matters. Malformed input is
 * checked by the text of the error it raises.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Economy/Data/DesignDataInstaller.h"
#include "GameSave/Json/SimulationJsonConverters.h"
#include "GameSave/Json/SimulationJsonInstaller.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Json/JsonMembers.h"
#include "Simulation/Json/SimulationSerializer.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Mintwell {
namespace {

using ::testing::HasSubstr;
using Velmora::Platform::BigInteger;
using Velmora::Platform::DiContainer;

// The content set's stages in a container, with the JSON form bound.
class SimulationJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The attributes container is one instance for the whole process, so it is reset before the
    // stages are built and again in TearDown; otherwise values from one test would reach the next.
    GlobalAttributesContainer::ResetInstance();
    DesignDataInstaller data(VELMORA_DATA_DIR);
    container_.Install(data);
    SimulationJsonInstaller json;
    container_.Install(json);
    container_.Start();
    serializer_ = container_.Resolve<SimulationSerializer>();
  }
  void TearDown() override {
    container_.Dispose();
    GlobalAttributesContainer::ResetInstance();
  }
  NodeFactory& Stage(const std::string& id) {
    // A cast to a reference throws when the factory is of another type, so a test stops here
    // rather than on a null pointer later.
    return dynamic_cast<NodeFactory&>(*container_.Resolve<NodeFactoryCollection>()->Item(id));
  }
  std::string ErrorOf(const std::function<void()>& action) {
    // Gives only the outermost message, without nested causes. When nothing is thrown, the text
    // "no error" makes a substring check fail with a readable reason.
    try {
      action();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  }

  DiContainer container_;
  std::shared_ptr<SimulationSerializer> serializer_;
};

void ExpectSameNode(const BaseNode& read, const BaseNode& live) {
  SCOPED_TRACE(live.NodeID());
  // A mismatch is recorded but does not stop the comparison; the reference casts further down
  // would then throw.
  EXPECT_EQ(typeid(read), typeid(live));
  EXPECT_EQ(read.NodeID(), live.NodeID());
  EXPECT_EQ(read.Level(), live.Level());
  EXPECT_EQ(read.Active(), live.Active());
  EXPECT_EQ(read.RawInputResource(), live.RawInputResource());
  EXPECT_EQ(read.RawOutputResource(), live.RawOutputResource());
  // Has to stop here on a difference, because the loop looks up every live key in the node that
  // was read.
  ASSERT_EQ(read.Attributes()->Keys(), live.Attributes()->Keys());
  for (const auto& key : live.Attributes()->Keys()) {
    EXPECT_EQ(read.Attributes()->Item(key)->BaseValue(), live.Attributes()->Item(key)->BaseValue()) << key;
    EXPECT_EQ(read.Attributes()->Item(key)->CurrentValue(), live.Attributes()->Item(key)->CurrentValue())
        << key;
  }
  if (const auto* composite = dynamic_cast<const CompositeNode*>(&live)) {
    // Children are compared by id and position only; the calling test compares the nodes in full,
    // one for each key of the factory.
    const auto& children = dynamic_cast<const CompositeNode&>(read).Children();
    ASSERT_EQ(children.size(), composite->Children().size());
    for (size_t i = 0; i < children.size(); ++i)
      EXPECT_EQ(children[i]->NodeID(), composite->Children()[i]->NodeID());
  }
  if (const auto* sink = dynamic_cast<const SinkNode*>(&live)) {
    EXPECT_EQ(dynamic_cast<const SinkNode&>(read).storageCache, sink->storageCache);
  }
}

TEST_F(SimulationJsonTest, AWholeStageReadsBackIntoAFreshFactoryMemberByMember) {
  NodeFactory& live = Stage("stage1");
  live.Upgrade("WorkerComposite_01", 3);
  live.Upgrade("WorkerComposite_02", 1);
  // Thirty digits do not fit in 64 bits, so the value survives only if it travels as a big
  // integer.
  live.RootNode()->SetRawInputResource(VLResource(BigInteger::Parse("123456789012345678901234567890")));
  // Written through the interface pointer, the same static type that the text is read back as.
  const std::string text = serializer_->Serialize(
      std::shared_ptr<INodeFactory>(container_.Resolve<NodeFactoryCollection>()->Item("stage1")));

  const auto read = serializer_->Deserialize<INodeFactory>(text);
  ASSERT_NE(read, nullptr);
  const auto& fresh = dynamic_cast<NodeFactory&>(*read);
  // Different addresses show that reading built a new factory instead of handing back the live
  // one.
  EXPECT_NE(&fresh, &live);
  ASSERT_NE(fresh.Stage(), nullptr);
  EXPECT_EQ(fresh.Stage()->Name(), "stage1");
  ASSERT_EQ(fresh.Keys(), live.Keys());
  for (const auto& id : live.Keys()) {
    // The same for each node: equal contents must not come from shared objects.
    EXPECT_NE(fresh.Item(id), live.Item(id));
    ExpectSameNode(*fresh.Item(id), *live.Item(id));
  }
  // Written again, the fresh graph gives the same text.
  EXPECT_EQ(serializer_->Serialize(read), text);
}

TEST_F(SimulationJsonTest, AFactoryCollectionNamingOneStageReplacesOnlyThatFactory) {
  const auto collection = container_.Resolve<NodeFactoryCollection>();
  const auto before = collection->Keys();
  const auto stage2 = collection->Item("stage2");
  Stage("stage1").Upgrade("WorkerComposite_01", 2);
  const auto written = Json::parse(serializer_->Serialize(std::shared_ptr<INodeLookup>(collection)));
  // Starts from the complete text so that the type entry and other members stay valid, then cuts
  // the factories down to stage1 alone.
  Json only = written;
  only["factories"] = Json::object({{"stage1", written["factories"]["stage1"]}});
  // Holding the old factory keeps it alive after the replacement, so its address cannot be reused
  // and its level can still be compared.
  const auto oldStage1 = collection->Item("stage1");
  serializer_->PopulateObject(only.dump(), std::shared_ptr<INodeLookup>(collection));
  EXPECT_NE(collection->Item("stage1"), oldStage1);
  EXPECT_EQ(collection->Item("stage1")->Item("WorkerComposite_01")->Level(),
            oldStage1->Item("WorkerComposite_01")->Level());
  // Pointer equality: stage2 is the very object from before, not a rebuilt equal one.
  EXPECT_EQ(collection->Item("stage2"), stage2);
  EXPECT_EQ(collection->Count(), before.size());
}

TEST_F(SimulationJsonTest, IntegersTravelAsBase64OfTheirShortestTwosComplement) {
  struct Case {
    const char* value;
    const char* base64;
  };
  // The bytes run from low to high and the top bit is the sign. 255 therefore needs two bytes, FF
  // 00, because FF alone means -1; -129 is 7F FF, since one byte reaches down only to -128.
  for (const Case& c : {Case{"0", "AA=="}, Case{"-1", "/w=="}, Case{"255", "/wA="}, Case{"-129", "f/8="},
                        Case{"1000000000000000000000", "AACg3sWtyTU2"}}) {
    JsonSerializer serializer(serializer_->GetSerializationSettings());
    const Json json = JsonMembers::WriteValue(BigInteger::Parse(c.value), serializer);
    EXPECT_EQ(json["$type"], "Velmora.Platform.BigInteger, Velmora.Platform") << c.value;
    EXPECT_EQ(json["value"], c.base64) << c.value;
    EXPECT_EQ(JsonMembers::ReadValue<BigInteger>(json, serializer).ToString(), c.value);
  }
}

// Two members that hold one resource object: written once, then referred to.
TEST_F(SimulationJsonTest, AResourceMetTwiceIsOneReferenceAndReadsBackAsOneObject) {
  // One writer makes both calls because it remembers the objects it has written; that memory turns
  // the second call into a bare reference.
  JsonSerializer writer(serializer_->GetSerializationSettings());
  const auto resource = std::make_shared<VLResource>(BigInteger(42));
  const Json first = writer.Write(writer.Types().Ref(std::shared_ptr<IResource>(resource)));
  const Json second = writer.Write(writer.Types().Ref(std::shared_ptr<IResource>(resource)));
  EXPECT_EQ(first["$type"], "Velmora.Mintwell.VLResource, Velmora.Mintwell");
  EXPECT_EQ(second, Json({{"$ref", first["$id"]}}));
  // An equal value in another object is written in full: references follow identity, not value.
  EXPECT_FALSE(writer.Write(writer.Types().Ref(std::shared_ptr<IResource>(std::make_shared<VLResource>(42))))
                   .contains("$ref"));

  JsonSerializer reader(serializer_->GetSerializationSettings());
  // Read before the second text, because this read ties the id to the object that the reference
  // then looks up.
  const auto a = JsonMembers::ReadValue<std::shared_ptr<IResource>>(first, reader);
  const auto b = JsonMembers::ReadValue<std::shared_ptr<IResource>>(second, reader);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Value(), 42);
}

TEST_F(SimulationJsonTest, NodeReadsWithoutATypeNeedAnExistingNode) {
  JsonSerializer serializer(serializer_->GetSerializationSettings());
  const TypeInfo& nodeType = serializer.Types().Of<INode>();
  EXPECT_THAT(ErrorOf([&] {
                // An id and a level do not say which class to build, and no existing node is
                // passed.
                serializer.Read(Json{{"$id", "1"}, {"Level", 3}}, nodeType);
              }),
              HasSubstr("Unable to resolve object."));
  const auto existing = std::make_shared<StorageNode>();
  existing->SetLevel(1);
  // With an existing node the missing type is no obstacle: that node is returned and the id 7 is
  // tied to it, while the level 3 in the JSON is not applied.
  const ObjectRef read =
      serializer.Read(Json{{"$id", "7"}, {"Level", 3}}, nodeType, serializer.Types().Ref(existing));
  EXPECT_EQ(read.As<StorageNode>(), existing);
  EXPECT_EQ(existing->Level(), 1);  // nothing else changes
  // Works only because the read above tied 7 to the node; 8 was never given out and fails below.
  EXPECT_EQ(serializer.Read(Json{{"$ref", "7"}}, nodeType).As<StorageNode>(), existing);
  EXPECT_THAT(ErrorOf([&] {
                serializer.Read(Json{{"$ref", "8"}}, nodeType);
              }),
              HasSubstr("Reference 8 not found."));
}

TEST_F(SimulationJsonTest, RepeatedNodeIdsKeepTheFirst) {
  // Written as raw text because the two entries share the key "a".
  const std::string text = R"({"$type": "Velmora.Mintwell.NodeFactory, Velmora.Mintwell", "Nodes": {
      "a": {"$id": "1", "$type": "Velmora.Mintwell.StorageNode, Velmora.Mintwell", "NodeID": "first"},
      "a": {"$id": "2", "$type": "Velmora.Mintwell.StorageNode, Velmora.Mintwell", "NodeID": "second"}}})";
  const auto factory =
      std::dynamic_pointer_cast<BaseNodeFactory>(serializer_->Deserialize<INodeFactory>(text));
  ASSERT_NE(factory, nullptr);
  ASSERT_EQ(factory->Count(), 1u);
  EXPECT_EQ(factory->Item("a")->NodeID(), "first");
  EXPECT_THAT(ErrorOf([&] {
                // A number where a node object belongs is refused with a message instead of being
                // skipped.
                serializer_->Deserialize<INodeFactory>(
                    R"({"$type": "Velmora.Mintwell.NodeFactory, Velmora.Mintwell", "Nodes": {"a": 5}})");
              }),
              HasSubstr("Unexpected JSON format when deserializing nodes"));
}

// Untrusted text: every failure names where it happened and nothing crashes.
TEST_F(SimulationJsonTest, BadTypesReferencesAndShapesGiveErrorsThatNameThePath) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // Leaves two braces open, so each case that uses it ends with its own closing brace and two
  // more.
  const std::string factory =
      R"({"$type": "Velmora.Mintwell.NodeFactory, Velmora.Mintwell", "Nodes": {"sink": )";
  // The resource case names a known type that is not a node, so it fails later than the unknown
  // type and with another message. The value 99999999999 is a whole number but needs more than 32
  // bits. The nesting case has 200 levels against a limit of 128.
  const Case cases[] = {
      {"unknown type", factory + R"({"$type": "Evil.Type, Evil"}}})",
       "Type specified in JSON 'Evil.Type, Evil' was not resolved. Path 'Nodes.sink'."},
      {"type of another kind", factory + R"({"$type": "Velmora.Mintwell.VLResource, Velmora.Mintwell"}}})",
       "Unable to resolve object. Path 'Nodes.sink'."},
      {"dangling reference", factory + R"({"$type": "Velmora.Mintwell.SinkNode, Velmora.Mintwell",
          "Attributes": {"$type": "Velmora.Mintwell.AttributeSet, Velmora.Mintwell", "x": {"$ref": "99"}}}}})",
       "Reference 99 not found. Path 'Nodes.sink.Attributes.x'."},
      {"text for a number",
       factory + R"({"$type": "Velmora.Mintwell.SinkNode, Velmora.Mintwell", "Level": "high"}}})",
       "A whole number was expected. Path 'Nodes.sink.Level'."},
      {"number out of range",
       factory + R"({"$type": "Velmora.Mintwell.SinkNode, Velmora.Mintwell", "Level": 99999999999}}})",
       "The number 99999999999 is out of range. Path 'Nodes.sink.Level'."},
      {"deep nesting", std::string(200, '[') + std::string(200, ']'),
       "The JSON nests deeper than 128 levels."},
      {"not JSON", "{\"Nodes\": ", "The JSON text cannot be read"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(ErrorOf([&] { serializer_->Deserialize<INodeFactory>(c.text); }), HasSubstr(c.message))
        << c.name;
  }
  // A copy, so the lowered limit applies to this one serializer only.
  auto settings = serializer_->GetSerializationSettings();
  settings.maxTextBytes = 16;
  JsonSerializer small(settings);
  // One byte over the limit. The expected message is about size, so the blank text is not reported
  // as unreadable JSON.
  EXPECT_THAT(ErrorOf([&] { small.Parse(std::string(17, ' ')); }),
              HasSubstr("17 bytes, more than the 16 allowed"));
}

TEST_F(SimulationJsonTest, AnAbilityKeepsItsStateAndItsTargetAsAReference) {
  JsonSerializer writer(serializer_->GetSerializationSettings());
  auto node = std::make_shared<StorageNode>();
  // Twenty thousand million is beyond 32 bits, which would show a narrowing on the way out or
  // back.
  const auto effect = AttributeEffect::Create("boost", "WorkerNode.Capacity",
                                              AttributeEffectOperation::Multiply, 20'000'000'000);
  auto ability = std::make_shared<AttributeEffectAbility>("speed", 60'000, "boost", AttributeEffects{effect});
  ability->SetTarget(node);
  ability->RestoreActive(true);
  ability->SetRemainingTime(1234);
  // The node goes first and gets id 1; the ability written after it can then name its target by
  // that id alone.
  writer.Write(writer.Types().Ref(std::shared_ptr<INode>(node)));
  const Json json = writer.Write(writer.Types().Ref(std::shared_ptr<IAbility>(ability)));
  EXPECT_EQ(json["id"], "speed");
  EXPECT_EQ(json["duration"], 60'000);
  EXPECT_EQ(json["active"], true);
  EXPECT_EQ(json["target"], Json({{"$ref", "1"}}));
  // The effects are keyed by the attribute they change, not by the name "boost".
  ASSERT_TRUE(json["attributes"].contains("WorkerNode.Capacity"));

  JsonSerializer reader(serializer_->GetSerializationSettings());
  // This reader has not read the node, so the id is registered by hand; without it the target's
  // reference would not be found.
  reader.AddReference("1", reader.Types().Ref(std::shared_ptr<INode>(node)));
  const auto read = std::dynamic_pointer_cast<AttributeEffectAbility>(
      JsonMembers::ReadValue<std::shared_ptr<IAbility>>(json, reader));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Id(), "speed");
  EXPECT_EQ(read->Duration(), 60'000);
  EXPECT_EQ(read->RemainingTime(), 1234);
  EXPECT_TRUE(read->Active());
  // The target is the same node object, not a copy rebuilt from the ability's text.
  EXPECT_EQ(read->Target(), node);
  ASSERT_EQ(read->effects.size(), 1u);
  EXPECT_EQ(read->effects[0]->Value(), 20'000'000'000);
}

}  // namespace
}  // namespace Velmora::Mintwell

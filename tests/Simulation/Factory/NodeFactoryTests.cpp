/*
 * Checks how a factory turns a stage design into live nodes, and how a collection keeps one
 * factory for each stage. SetStage creates the nodes breadth first from the root and raises those
 * whose first level is free; Upgrade and ResetNode then change levels, and a first raise also
 * connects a node to its parent and may bring the parent up. Each raise applies the node's ability
 * for the level it lands on, scaled by prestige where that applies. Designs are built in code by
 * StageBuilder, and the collection reads its stages and maps through a fake design source.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Data/DataAsset.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::KeyNotFoundException;

// Entry n is the price of going from level n to n + 1, so a first entry of 0 makes the first level
// free.
LevelTablePtr Table(std::vector<BigInteger> values) {
  return std::make_shared<LevelTable>(LevelTable::FromValues(values));
}

// An ability whose level n overrides each attribute with values[n].
std::shared_ptr<AttributeEffectAbilityAsset> Levels(
    std::vector<std::pair<std::string, std::vector<BigInteger>>> tables) {
  // Tables may differ in length. An attribute whose table ends before the level in question has no
  // value there, which the tests below rely on.
  auto asset = std::make_shared<AttributeEffectAbilityAsset>();
  asset->SetName("levels");
  for (auto& [attribute, values] : tables) {
    auto effect = std::make_shared<AttributeEffectAsset>();
    effect->tag = "Level";
    effect->attribute = attribute;
    // Override replaces the value instead of adding to it, so the expected values can be read
    // straight from the tables.
    effect->operation = AttributeEffectOperation::Override;
    asset->leveledEffects.push_back({effect, Table(values)});
  }
  return asset;
}

// A small stage built in code: machines by name with their kinds and first prices.
class StageBuilder {
 public:
  explicit StageBuilder(const std::string& name) : stage_(std::make_shared<Stage>()) {
    stage_->SetName(name);
    stage_->stageName = name;
    stage_->currency = "cash";
  }
  StageGraphNode* Node(const std::string& name, const std::string& type,
                       std::optional<std::vector<BigInteger>> costs = {}, const std::string& parent = "",
                       float weight = 1) {
    auto* node = stage_->AddNode(name);
    node->type = type;
    // Leaving the costs out keeps the table null, which the factory treats differently from a
    // table that starts with 0: a node without a table is not raised on its own.
    if (costs) node->upgradeCosts = Table(*costs);
    if (parent.empty()) {
      // A node without a parent becomes the root, replacing an earlier one, so a stage should have
      // one such call.
      stage_->rootNode = node;
    } else {
      // Item builds the name dictionary before the new node is connected. Without dropping it on
      // the next line, a later call naming this node as parent would not find it.
      stage_->Connect(stage_->Item(parent), node, weight);
      stage_->OnDisable();  // the node dictionary is rebuilt on next use
    }
    return node;
  }
  std::shared_ptr<Stage> Build() { return stage_; }

 private:
  std::shared_ptr<Stage> stage_;
};

// No prestige source is given here, so ability values arrive unscaled. Each factory gets a context
// of its own, which keeps tests apart.
NodeFactory MakeFactory() { return NodeFactory(std::make_shared<NodeContext>(), nullptr, nullptr); }

// The sink and B cost 0 and start at level 1. A costs 10 and stays at 0, yet B still connects to
// it, because an unaffordable parent does not hold back a free child. C has no table and stays at
// 0 as well.
TEST(NodeFactoryTest, OnlyFreeFirstLevelsStartRaisedAndConnected) {
  StageBuilder b("s");
  b.Node("sink", "Warehouse", std::vector<BigInteger>{0});
  b.Node("A", "ElevatorStorage", std::vector<BigInteger>{10}, "sink", 2);
  b.Node("B", "WorkerStorage", std::vector<BigInteger>{0}, "A", 3);
  b.Node("C", "WorkerStorage", std::nullopt, "sink");
  auto factory = MakeFactory();
  factory.SetStage(b.Build());
  EXPECT_EQ(factory.Keys(), (std::vector<std::string>{"sink", "A", "C", "B"}));  // breadth first
  const std::tuple<const char*, int, size_t> expected[] = {
      {"sink", 1, 0}, {"A", 0, 0}, {"B", 1, 1}, {"C", 0, 0}};
  for (const auto& [id, level, outputs] : expected) {
    EXPECT_EQ(factory[id]->Level(), level) << id;
    EXPECT_EQ(factory[id]->outputs().size(), outputs) << id;
  }
  // The connection carries the weight of the design link between child and parent.
  EXPECT_EQ(factory["B"]->outputs()[0]->Weight(), 3.0f);
  EXPECT_EQ(factory["A"]->inputs().size(), 1u);
  EXPECT_EQ(factory.RootNode(), factory["sink"]);
  EXPECT_EQ(factory["B"]->StageID(), "s");
}

// Raising is checked against the parent's level. A going to 1 finds the root at 0 and lifts it; B
// going to 1 finds A already at 1 and leaves it there, although A's further levels are free too.
TEST(NodeFactoryTest, AFreeParentIsRaisedAlongOnlyWhenBelowTheChild) {
  StageBuilder b("s");
  b.Node("root", "Warehouse");
  b.Node("A", "ElevatorStorage", std::vector<BigInteger>{0, 0, 0}, "root");
  b.Node("B", "WorkerStorage", std::vector<BigInteger>{0, 5}, "A");
  auto factory = MakeFactory();
  factory.SetStage(b.Build());
  // A rose first (and raised the table-less root for free); B then found A at its level.
  EXPECT_EQ(factory["root"]->Level(), 1);
  EXPECT_EQ(factory["A"]->Level(), 1);
  EXPECT_EQ(factory["B"]->Level(), 1);
  EXPECT_EQ(factory["root"]->inputs().size(), 1u);

  // Raising a connected node leaves its parent alone, even when the parent is free.
  factory.Upgrade("B", 10);
  EXPECT_EQ(factory["B"]->Level(), 11);
  EXPECT_EQ(factory["A"]->Level(), 1);
}

TEST(NodeFactoryTest, TheFirstRaiseConnectsAndPricesTheParentWithTheChildsMultiplier) {
  StageBuilder b("s");
  b.Node("root", "Warehouse", std::vector<BigInteger>{0});
  b.Node("floor", "WorkerStorage", std::nullopt, "root", 4);
  b.Node("line", "ElevatorStorage", std::vector<BigInteger>{100, 200, 300}, "floor", 6);
  auto factory = MakeFactory();
  factory.SetStage(b.Build());
  EXPECT_EQ(factory["line"]->Level(), 0);
  // Here the second argument is a number of levels to add, not a target level as on the design
  // node. From level 0, two levels cost 100 + 200, and the parent without prices adds nothing.
  EXPECT_EQ(factory.GetNodeUpgradeCost("line", 2), std::make_pair(BigInteger(300), BigInteger(300)));
  EXPECT_EQ(factory.GetNodeUpgradeCost("line", 0), std::make_pair(BigInteger(0), BigInteger(0)));
  factory.Upgrade("line", 2);
  // The storage has no prices: it comes up with the line, by the same levels, and connects to the root.
  EXPECT_EQ(factory["floor"]->Level(), 2);
  EXPECT_EQ(factory["floor"]->outputs().size(), 1u);
  EXPECT_EQ(factory["line"]->outputs()[0]->Weight(), 6.0f);
  // The line now stands at level 2, so of the five levels asked for only entry 2, at 300, has a
  // price.
  EXPECT_EQ(factory.GetNodeUpgradeCost("line", 5),
            std::make_pair(BigInteger(300), BigInteger(300)));  // clamped
}

// The price of a level-up, the parent's catch-up and the status badge read one factor.
TEST(NodeFactoryTest, TheNodesCostMultiplierPricesItsLevels) {
  StageBuilder b("s");
  b.Node("root", "Warehouse", std::vector<BigInteger>{0});
  b.Node("line", "ElevatorStorage", std::vector<BigInteger>{0, 200, 300}, "root");
  auto factory = MakeFactory();
  factory.SetStage(b.Build());
  const auto& line = factory["line"];
  EXPECT_FLOAT_EQ(line->UpgradeCostMultiplier(), 1.0f);
  // Multiply takes a fixed-point factor, so half of SCALE means 0.5.
  line->Attributes()->ApplyEffect(AttributeEffect::Create("Research", AttributeKeys::UPGRADE_COST_MULTIPLIER,
                                                          AttributeEffectOperation::Multiply,
                                                          BigInteger(NumberUtil::SCALE / 2)));
  EXPECT_FLOAT_EQ(line->UpgradeCostMultiplier(), 0.5f);
  // The line's free first level was granted by SetStage, so two more levels cost 200 + 300 = 500.
  // The first number stays undiscounted and the second is what the multiplier leaves, 250.
  EXPECT_EQ(factory.GetNodeUpgradeCost("line", 2), std::make_pair(BigInteger(500), BigInteger(250)));

  BaseNode bare;
  bare.SetAttributes(MakeAttributeSet({{AttributeKeys::CONVERSION_RATE, NumberUtil::SCALE}}));
  EXPECT_FLOAT_EQ(bare.UpgradeCostMultiplier(), 1.0f) << "a set without the factor prices as designed";
}

TEST(NodeFactoryTest, EachRaiseAppliesTheAbilityOfTheNewLevelOnly) {
  StageBuilder b("s");
  b.Node("root", "Warehouse", std::vector<BigInteger>{0});
  auto* lift = b.Node("lift", "Elevator", std::vector<BigInteger>{0, 1, 1, 1}, "root");
  lift->attributes =
      Levels({{"WorkerNode.Capacity", {0, 10, 20, 30, 40, 50}}, {"WorkerNode.MovementSpeed", {0, 7, 7}}});
  auto factory = MakeFactory();
  factory.SetStage(b.Build());
  // The reference is read again after each upgrade, which works because a raise changes the node's
  // attributes in place.
  const auto& attributes = factory["lift"]->Attributes();
  EXPECT_EQ(attributes->Item("WorkerNode.Capacity")->CurrentValue(), 10);
  // The lift goes from level 1 to 4 in one step and takes the values of level 4 directly. Levels 2
  // and 3 are not applied on the way.
  factory.Upgrade("lift", 3);
  EXPECT_EQ(attributes->Item("WorkerNode.Capacity")->CurrentValue(), 40);
  EXPECT_EQ(attributes->Item("WorkerNode.MovementSpeed")->CurrentValue(), 7);  // no value at level 4: kept
  // The raise passes level 5, whose capacity would be 50, but lands on 14. Since only the level
  // landed on counts, capacity stays at 40.
  factory.Upgrade("lift", 10);  // past the ability's last level: nothing changes
  EXPECT_EQ(factory["lift"]->Level(), 14);
  EXPECT_EQ(attributes->Item("WorkerNode.Capacity")->CurrentValue(), 40);
}

// Gives the same factor for whatever id is asked, so the test does not depend on which id the
// factory passes.
class HalfPrestige : public IPrestigeMultiplierSource {
 public:
  float GetPrestigeMultiplier(const std::string&) const override { return 0.5f; }
};

TEST(NodeFactoryTest, PrestigeScalesCapacityAndLoadingButNotMovement) {
  StageBuilder b("s");
  b.Node("root", "Warehouse", std::vector<BigInteger>{0});
  auto* lift = b.Node("lift", "Elevator", std::vector<BigInteger>{0}, "root");
  lift->attributes = Levels({{"WorkerNode.Capacity", {0, 10}},
                             {"WorkerNode.LoadingSpeed", {0, 8}},
                             {"WorkerNode.UnloadingSpeed", {0, 6}},
                             {"WorkerNode.MovementSpeed", {0, 4}}});
  const auto prestige = std::make_shared<HalfPrestige>();  // the factory holds it weakly
  // The source must be in place before SetStage, because the free first level applies its ability
  // during that call.
  NodeFactory factory(std::make_shared<NodeContext>(), nullptr, prestige);
  factory.SetStage(b.Build());
  const auto& attributes = factory["lift"]->Attributes();
  EXPECT_EQ(attributes->Item("WorkerNode.Capacity")->CurrentValue(), 5);
  EXPECT_EQ(attributes->Item("WorkerNode.LoadingSpeed")->CurrentValue(), 4);
  EXPECT_EQ(attributes->Item("WorkerNode.UnloadingSpeed")->CurrentValue(), 3);
  EXPECT_EQ(attributes->Item("WorkerNode.MovementSpeed")->CurrentValue(), 4);
}

// The line costs 5 and is still at level 0, yet three workers exist. The count comes from the last
// entry of the worker table, not from the current level, so later raises find their workers
// already made.
TEST(NodeFactoryTest, CompositesGetTheirWorkersBeforeThemselves) {
  StageBuilder b("s");
  b.Node("root", "Warehouse", std::vector<BigInteger>{0});
  auto* line = b.Node("line", "WorkerComposite", std::vector<BigInteger>{5}, "root");
  line->attributes = Levels({{"CompositeNode.WorkerCount", {0, 1, 3}}});
  auto factory = MakeFactory();
  factory.SetStage(b.Build());
  EXPECT_EQ(factory.Keys(),
            (std::vector<std::string>{"root", "line_child0", "line_child1", "line_child2", "line"}));
  auto composite = std::dynamic_pointer_cast<ProductionCompositeNode>(factory["line"]);
  ASSERT_TRUE(composite);
  EXPECT_EQ(composite->Children().size(), 3u);
  EXPECT_EQ(factory["line_child2"]->StageID(), "s");
  EXPECT_THROW(factory.Upgrade("line_child0", 1), KeyNotFoundException);  // workers have no design node

  // The node is shared with the stage, so this changes the design already in use. A composite
  // without a worker count cannot be built. A second factory is needed because the first would
  // take the same stage as already set and do nothing.
  line->attributes = Levels({{"WorkerNode.Capacity", {0, 1}}});
  auto other = MakeFactory();
  EXPECT_THROW(other.SetStage(b.Build()), KeyNotFoundException);
}

// The same stage object is recognised and its nodes, levels included, are left alone; another
// stage replaces them, and null leaves the factory empty. The root reaches 2 from its free first
// level plus one upgrade.
TEST(NodeFactoryTest, SettingTheSameStageKeepsEverythingAndAnotherRebuilds) {
  StageBuilder b("s");
  b.Node("root", "Warehouse", std::vector<BigInteger>{0, 1, 1});
  auto stage = b.Build();
  auto factory = MakeFactory();
  factory.SetStage(stage);
  factory.Upgrade("root", 1);
  // A copy of the pointer, so that the comparison after the second SetStage shows the node was not
  // recreated.
  auto root = factory["root"];
  factory.SetStage(stage);
  EXPECT_EQ(factory["root"], root);
  EXPECT_EQ(root->Level(), 2);
  StageBuilder other("t");
  other.Node("sink", "Warehouse");
  factory.SetStage(other.Build());
  EXPECT_EQ(factory.Keys(), std::vector<std::string>{"sink"});
  factory.SetStage(nullptr);
  EXPECT_EQ(factory.Count(), 0u);
}

TEST(NodeFactoryTest, ResetGivesBackAFreeFirstLevelExceptAtTheRoot) {
  StageBuilder b("s");
  b.Node("root", "Warehouse", std::vector<BigInteger>{0, 1});
  b.Node("free", "ElevatorStorage", std::vector<BigInteger>{0, 1}, "root");
  b.Node("paid", "ElevatorStorage", std::vector<BigInteger>{9, 1}, "root");
  auto factory = MakeFactory();
  factory.SetStage(b.Build());
  factory.Upgrade("paid", 2);
  factory.Upgrade("free", 1);
  // The root's first level is free too, but it is not given back: the root stays at 0 until a
  // child raises it. Resetting it before the others lets the reset of the free node show that.
  factory.ResetNode("root");
  EXPECT_EQ(factory["root"]->Level(), 0);
  factory.ResetNode("paid");
  factory.ResetNode("free");
  // Giving back the free level reconnects the node, which raises the free root along.
  EXPECT_EQ(factory["root"]->Level(), 1);
  EXPECT_EQ(factory["free"]->Level(), 1);
  EXPECT_EQ(factory["free"]->outputs().size(), 1u);
  EXPECT_EQ(factory["paid"]->Level(), 0);
  // A node back at level 0 is also disconnected, which is why the root ends with one input, from
  // the free node.
  EXPECT_TRUE(factory["paid"]->outputs().empty());
  EXPECT_EQ(factory["root"]->inputs().size(), 1u);
}

TEST(NodeFactoryTest, UnknownKindsAndIdsFail) {
  StageBuilder b("s");
  b.Node("root", "Warehouse");
  b.Node("odd", "Crusher", std::nullopt, "root");
  auto factory = MakeFactory();
  EXPECT_THROW(factory.SetStage(b.Build()), KeyNotFoundException);
  StageBuilder ok("s");
  ok.Node("root", "Warehouse");
  // A stage that failed to build does not block the factory; it accepts the next one.
  factory.SetStage(ok.Build());
  EXPECT_THROW(factory.Upgrade("nobody", 1), KeyNotFoundException);
  EXPECT_THROW(factory.GetNodeUpgradeCost("nobody", 1), KeyNotFoundException);
}

// Stages and maps handed to the collection as the design data manager would.
class FakeDesignData : public IDesignData {
 public:
  // The order of the stage list is kept, as the collection's key order depends on it. The maps
  // carry just a name and a currency, which is what stages are matched on.
  FakeDesignData(std::vector<std::shared_ptr<Stage>> stages,
                 std::vector<std::pair<std::string, std::string>> maps) {
    stages_ = std::make_shared<DataAsset<Stage>>(std::move(stages));
    stages_->Initialize();
    std::vector<std::shared_ptr<Map>> items;
    for (auto& [name, currency] : maps) {
      items.push_back(std::make_shared<Map>());
      items.back()->SetName(name);
      items.back()->currency = currency;
    }
    maps_ = std::make_shared<DataAsset<Map>>(items);
    maps_->Initialize();
  }
  std::shared_ptr<IData<Stage>> StageData() const override { return stages_; }
  std::shared_ptr<IData<Map>> MapData() const override { return maps_; }

 private:
  std::shared_ptr<DataAsset<Stage>> stages_;
  std::shared_ptr<DataAsset<Map>> maps_;
};

std::shared_ptr<Stage> SinkOnly(const std::string& name, const std::string& currency) {
  StageBuilder b(name);
  b.Node("sink", "Warehouse", std::vector<BigInteger>{0});
  auto stage = b.Build();
  // Replaces the builder's default currency, so that each test decides which map the stage belongs
  // to.
  stage->currency = currency;
  return stage;
}

NodeFactoryCollection MakeCollection(std::shared_ptr<IDesignData> data) {
  return NodeFactoryCollection(
      [](std::type_index) {
        // Makes a new factory on every call. Returning a shared one would let each stage replace
        // the nodes of the one before.
        return std::make_shared<NodeFactory>(std::make_shared<NodeContext>(), nullptr, nullptr);
      },
      std::move(data));
}

TEST(NodeFactoryCollectionTest, OneFactoryPerStageInDesignOrder) {
  auto data = std::make_shared<FakeDesignData>(
      std::vector{SinkOnly("b", "gold"), SinkOnly("a", "gold"), SinkOnly("c", "gems")},
      std::vector<std::pair<std::string, std::string>>{{"m1", "gold"}, {"m2", "gems"}});
  auto collection = MakeCollection(data);
  collection.Initialize();
  EXPECT_EQ(collection.Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(collection["a"]->Stage(), data->StageData()->Item("a"));
  EXPECT_EQ(collection["c"]->Item("sink")->Level(), 1);
  EXPECT_EQ(collection.FindNode("c", "sink"), collection["c"]->Item("sink"));
  // An unknown node gives null while an unknown stage throws, so callers need a null check for the
  // node only.
  EXPECT_EQ(collection.FindNode("c", "nobody"), nullptr);
  EXPECT_THROW(collection.FindNode("z", "sink"), KeyNotFoundException);

  EXPECT_EQ(collection.ActiveFactory(), nullptr);
  collection.SetActiveFactoryId("");
  EXPECT_EQ(collection.ActiveFactory(), nullptr);
  collection.SetActiveFactoryId("a");
  EXPECT_EQ(collection.ActiveFactory(), collection["a"]);
  // Setting an unknown id is accepted; the failure comes when the active factory is asked for. An
  // unset or empty id means no active factory.
  collection.SetActiveFactoryId("z");
  EXPECT_THROW(collection.ActiveFactory(), KeyNotFoundException);
}

// A currency shared by two maps is ambiguous and one without a map is an orphan; each has its own
// exception. Stages are handled in order, so in the second case a is built, b fails and c is not
// reached.
TEST(NodeFactoryCollectionTest, CurrenciesMustMatchExactlyOneMap) {
  auto shared = MakeCollection(std::make_shared<FakeDesignData>(
      std::vector{SinkOnly("a", "gold")},
      std::vector<std::pair<std::string, std::string>>{{"m1", "gold"}, {"m2", "gold"}}));
  EXPECT_THROW(shared.Initialize(), Velmora::Platform::ArgumentException);

  auto orphan = MakeCollection(std::make_shared<FakeDesignData>(
      std::vector{SinkOnly("a", "gold"), SinkOnly("b", "silver"), SinkOnly("c", "gold")},
      std::vector<std::pair<std::string, std::string>>{{"m1", "gold"}}));
  EXPECT_THROW(orphan.Initialize(), KeyNotFoundException);
  EXPECT_EQ(orphan.Keys(), std::vector<std::string>{"a"});  // built before the failure, kept
}

}  // namespace
}  // namespace Velmora::Mintwell

/*
 * Checks the design-side stage graph: how it is walked and indexed by name, and how a single node
 * prices levels, managers, rewards and unlocks from its level tables. Graphs are built in code
 * with AddNode and Connect, and the walk begins at rootNode, so that must be set before a lookup
 * can find anything. Lookups share a name dictionary that is built on first use and kept until
 * OnDisable. The last two tests preview a node's attributes, and the production rate derived from
 * them, on a chain of three nodes.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Design/Graphs.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {
namespace {

LevelTablePtr Table(std::vector<BigInteger> values) {
  return std::make_shared<LevelTable>(LevelTable::FromValues(values));
}

TEST(DesignGraphTest, NodesEnumerateDepthFirstWithChildrenLastToFirst) {
  Stage stage;
  auto* root = stage.AddNode("root");
  stage.rootNode = root;
  auto* a = stage.AddNode("A");
  stage.Connect(root, a, 1);
  for (const char* name : {"B", "C"}) stage.Connect(root, stage.AddNode(name), 1);
  stage.Connect(a, stage.AddNode("A1"), 1);
  EXPECT_EQ(stage.Keys(), (std::vector<std::string>{"root", "C", "B", "A", "A1"}));
  EXPECT_EQ(stage.Item("A1")->ParentLink()->Parent()->Name(), "A");
  EXPECT_THROW(stage.Item("Z"), Velmora::Platform::KeyNotFoundException);
  StageGraphNode* found = nullptr;
  EXPECT_FALSE(stage.TryGetValue("Z", found));

  // Dropped at disable and rebuilt on next use.
  stage.Connect(root, stage.AddNode("D"), 1);
  // Keys() above already built the dictionary, so D is in the graph but not yet counted. Code that
  // adds nodes after a lookup has to call OnDisable before reading by name again.
  EXPECT_EQ(stage.Count(), 5u);
  stage.OnDisable();
  EXPECT_EQ(stage.Count(), 6u);
}

TEST(DesignGraphTest, TwoNodesOfOneNameFailTheDictionary) {
  Map map;
  map.rootNode = map.AddNode("root");
  // Adding and connecting duplicates succeeds; the clash shows only when Count() builds the
  // dictionary.
  map.Connect(map.rootNode, map.AddNode("same"), 1);
  map.Connect(map.rootNode, map.AddNode("same"), 1);
  EXPECT_THROW(map.Count(), Velmora::Platform::ArgumentException);
  // With no root there is nothing to walk, so the count is zero rather than an error.
  Atlas empty;
  EXPECT_EQ(empty.Count(), 0u);
}

TEST(StageGraphNodeTest, MaxLevelByKind) {
  const std::pair<const char*, int32_t> cases[] = {{"Warehouse", 2400},
                                                   {"WarehouseComposite", 2400},
                                                   {"ElevatorStorage", 2400},
                                                   {"Elevator", 2400},
                                                   {"WorkerComposite", 800},
                                                   {"WorkerStorage", 800},
                                                   {"Source", 1},
                                                   {"Worker", 1},
                                                   {"Cart", 1}};
  for (const auto& [kind, max] : cases) {
    StageGraphNode node;
    node.type = kind;
    EXPECT_EQ(node.GetMaxLevel(), max) << kind;
  }
}

// The arguments are the current level, the target level and a multiplier; the result pairs the
// plain sum with the multiplied one. Entry n is the price of going from level n to n + 1, so 5 to
// 9 asks for entries 5 to 8, of which only 32 and 64 exist, giving 96.
TEST(StageGraphNodeTest, UpgradeCostsSumTheRunClampedToTheTable) {
  StageGraphNode node;
  EXPECT_EQ(node.GetUpgradeCost(0, 5, 1.0f), std::make_pair(BigInteger(0), BigInteger(0)));
  node.upgradeCosts = Table({1, 2, 4, 101, 16, 32, 64});
  EXPECT_EQ(node.GetUpgradeCost(5, 9, 1.0f), std::make_pair(BigInteger(96), BigInteger(96)));
  // Half of 101 is 50.5, which is truncated to 50.
  EXPECT_EQ(node.GetUpgradeCost(3, 4, 0.5f), std::make_pair(BigInteger(101), BigInteger(50)));
  EXPECT_EQ(node.GetUpgradeCost(4, 4, 1.0f), std::make_pair(BigInteger(0), BigInteger(0)));
  EXPECT_THROW(node.GetUpgradeCost(0, 1, std::numeric_limits<float>::quiet_NaN()),
               Velmora::Platform::OverflowException);
}

// The entry read is hired + 1, held to the last index: 0 hired reads 20, 1 hired reads 30 and so
// does 7. A table with one entry therefore falls back to that entry.
TEST(StageGraphNodeTest, ManagerHireCostSkipsTheFirstEntryAndRepeatsTheLast) {
  StageGraphNode node;
  EXPECT_EQ(node.GetManagerHireCost(3, 1.0f), 0);
  node.managerHireCosts = Table({10, 20, 30});
  const std::pair<int32_t, int> cases[] = {{0, 20}, {1, 30}, {7, 30}};
  for (const auto& [hired, cost] : cases) EXPECT_EQ(node.GetManagerHireCost(hired, 1.0f), cost) << hired;
  EXPECT_EQ(node.GetManagerHireCost(0, 2.0f), 40);
  node.managerHireCosts = Table({10});
  EXPECT_EQ(node.GetManagerHireCost(0, 1.0f), 10);
  EXPECT_EQ(node.GetManagerHireCost(5, 1.0f), 10);
}

// Rewards belong to the level reached, so the sum covers the entries after the current level up to
// the target, one later than for costs. From 0 to 3 the first-time table gives 5 + 0 + 7 = 12, and
// a target of 10 stops at the table's end with 21.
TEST(StageGraphNodeTest, SuperCashRewardSumsTheLevelsReached) {
  StageGraphNode node;
  node.upgradeRewardFirst = Table({0, 5, 0, 7, 9});
  node.upgradeRewardRepeat = Table({0, 1, 1, 1, 1});
  EXPECT_EQ(node.GetUpgradeSuperCashReward(0, 3, true), 12);
  EXPECT_EQ(node.GetUpgradeSuperCashReward(0, 10, true), 21);
  EXPECT_EQ(node.GetUpgradeSuperCashReward(3, 3, true), 0);
  EXPECT_EQ(node.GetUpgradeSuperCashReward(0, 3, false), 3);
}

TEST(StageGraphNodeTest, SuperCashUnlockPriceIsTheEntryAtTheFloorIndex) {
  StageGraphNode node;
  EXPECT_EQ(node.GetUnlockCostSuperCash(1.0f), 0);
  node.unlockCostSuperCash = Table({10, 25, 40});
  node.index = 1;
  EXPECT_EQ(node.GetUnlockCostSuperCash(1.0f), 25);
  // The index is not clamped as upgrade costs are: 3 is one past the last of three entries and
  // throws.
  node.index = 3;
  EXPECT_THROW(node.GetUnlockCostSuperCash(1.0f), Velmora::Platform::ArgumentOutOfRangeException);
}

// The result is the level reached, not the number of levels bought, with the total price: from 10
// with 350 in hand, three levels at 100 each reach 13 for 300. When nothing is affordable the
// current level comes back at no cost, but a node already at its maximum reports 0 instead.
TEST(StageGraphNodeTest, MaxUpgradeFindsTheHighestAffordableLevel) {
  StageGraphNode node;
  node.type = "Worker";  // max level 1
  node.upgradeCosts = Table({10});
  EXPECT_EQ(node.GetMaxUpgrade(0, 15, 1.0f), std::make_pair(1, BigInteger(10)));
  EXPECT_EQ(node.GetMaxUpgrade(0, 5, 1.0f), std::make_pair(0, BigInteger(0)));
  EXPECT_EQ(node.GetMaxUpgrade(1, 1000, 1.0f), std::make_pair(0, BigInteger(0)));  // already at the maximum

  node.type = "WorkerComposite";
  std::vector<BigInteger> costs(800, 100);
  node.upgradeCosts = Table(costs);
  EXPECT_EQ(node.GetMaxUpgrade(10, 50, 1.0f), std::make_pair(10, BigInteger(0)));
  EXPECT_EQ(node.GetMaxUpgrade(10, 350, 1.0f), std::make_pair(13, BigInteger(300)));
  // The search needs prices up to the kind's maximum, 800 here, so a table that ends earlier
  // throws instead of being clamped as in GetUpgradeCost.
  node.upgradeCosts = Table({100, 100});  // shorter than the maximum level
  EXPECT_THROW(node.GetMaxUpgrade(0, 1000, 1.0f), Velmora::Platform::ArgumentOutOfRangeException);
}

// line_ points into stage_, so replacing stage_ leaves it unusable until Build runs again and sets
// it.
class AttributePreviewTest : public ::testing::Test {
 protected:
  // sink <-(3)- line <-(5)- source, the line carrying one level of worker attributes.
  void Build(std::vector<std::pair<std::string, BigInteger>> effects) {
    auto* sink = stage_.AddNode("sink");
    line_ = stage_.AddNode("line");
    stage_.rootNode = sink;
    stage_.Connect(sink, line_, 3);
    stage_.Connect(line_, stage_.AddNode("source"), 5);
    line_->attributes = std::make_shared<AttributeEffectAbilityAsset>();
    for (auto& [key, value] : effects) {
      auto effect = std::make_shared<AttributeEffectAsset>();
      effect->attribute = key;
      effect->operation = AttributeEffectOperation::Override;
      // Levels index the table directly, so entry 0 is filler, the value sits at level 1 and there
      // is no level 2.
      line_->attributes->leveledEffects.push_back({effect, Table({0, value})});
    }
  }
  Stage stage_;
  StageGraphNode* line_ = nullptr;
};

TEST_F(AttributePreviewTest, RateFollowsTheWorkerCycle) {
  const BigInteger one = NumberUtil::SCALE;
  Build({{"WorkerNode.Capacity", 10},
         {"WorkerNode.LoadingSpeed", one},
         {"WorkerNode.MovementSpeed", 2 * one},
         {"WorkerNode.UnloadingSpeed", one}});
  auto preview = line_->GetAttributes(1, 1, 1.0f);
  ASSERT_TRUE(preview);
  // The digits are those of 10 / 28, which fits a cycle of 10 to load, 10 to unload and 8 to cover
  // 3 + 5 both ways at speed 2.
  EXPECT_EQ(preview->At("BaseNode.Rate"), 3'571'428'571LL);
  EXPECT_EQ(preview->Keys().back(), "BaseNode.Rate");
  EXPECT_FALSE(line_->GetAttributes(2, 1, 1.0f));  // past the ability's levels

  stage_ = Stage();
  Build({{"WorkerNode.Capacity", 10},
         {"WorkerNode.LoadingSpeed", one},
         {"WorkerNode.MovementSpeed", 2 * one},
         {"WorkerNode.UnloadingSpeed", one},
         {"CompositeNode.WorkerCount", 3}});
  EXPECT_EQ(line_->GetAttributes(1, 0, 1.0f)->At("BaseNode.Rate"), 3 * BigInteger(3'571'428'571LL));
}

TEST_F(AttributePreviewTest, ZeroSpeedsGiveAnUnlimitedRateAndMissingKeysFail) {
  Build({{"WorkerNode.Capacity", 10},
         {"WorkerNode.LoadingSpeed", 0},
         {"WorkerNode.MovementSpeed", 0},
         {"WorkerNode.UnloadingSpeed", 0},
         {"CompositeNode.WorkerCount", 2}});
  // The result fits a marker of -1 for each worker multiplied by the worker count of 2, so an
  // unlimited rate need not be exactly -1.
  EXPECT_EQ(line_->GetAttributes(1, 1, 1.0f)->At("BaseNode.Rate"), -2);

  stage_ = Stage();
  Build({{"WorkerNode.Capacity", 10}});
  EXPECT_THROW(line_->GetAttributes(1, 1, 1.0f), Velmora::Platform::KeyNotFoundException);
  stage_ = Stage();
  // Build accepts the repeated attribute; the preview rejects it when both effects set the same
  // key.
  Build({{"WorkerNode.Capacity", 10}, {"WorkerNode.Capacity", 11}});
  EXPECT_THROW(line_->GetAttributes(1, 1, 1.0f), Velmora::Platform::ArgumentException);
}

}  // namespace
}  // namespace Velmora::Mintwell

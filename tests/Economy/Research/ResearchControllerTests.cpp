/*
 * Checks buying, applying, refunding and restoring research nodes. A purchase takes the price of
 * the node's current level from the node's own currency or from super cash, raises the level and
 * puts one ability on each target under the id "research_" plus the node name. Refunds run the
 * other way: they read what was paid, return it per currency and take the abilities off. The
 * fixture unlocks two stages, and several tests overwrite a node's price table or the super cash
 * rate so that the amounts can be followed by hand.
 */
#include <gtest/gtest.h>

#include "../MetaModel.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::BigInteger;
using Amounts = ResearchController::CurrencyAmounts;
constexpr int64_t S = NumberUtil::SCALE;

using Listed = std::vector<std::pair<std::string, std::string>>;

// Currency and amount in the dictionary's order, for comparing and printing.
Listed L(const Amounts& amounts) {
  Listed listed;
  for (const auto& [currency, value] : amounts) listed.emplace_back(currency, value.ToString());
  return listed;
}
// Builds the expected list in the same form as L. The lists are compared as vectors, so the
// entries must be given in the dictionary's order, not just hold the same amounts.
Listed Of(std::initializer_list<std::pair<const char*, int64_t>> entries) {
  Listed listed;
  for (const auto& [currency, value] : entries) listed.emplace_back(currency, std::to_string(value));
  return listed;
}

// stage3 is not unlocked here, yet its nodes can be reached through its factory and count as
// research targets.
class ResearchTest : public ::testing::Test {
 protected:
  ResearchTest() {
    m_.Unlock("stage1");
    m_.Unlock("stage2");
  }
  // Returns a reference to the live node, so a test that assigns a new price table or currency
  // changes what the controller reads.
  ResearchGraphNode& Node(const std::string& name) { return m_.research->GetNodeWithId(name); }
  // Enough research points of every tree and super cash that no purchase here is refused for money.
  void Rich() {
    for (const char* points :
         {"researchpoint1", "researchpoint2", "researchpoint3", "researchpoint4", "researchpoint5"})
      m_.SetWallet(points, BigInteger(1'000'000));
    m_.SetWallet("super", BigInteger(1'000'000));
  }
  // Counts the targets that hold the node's ability now, which shows both missing and doubled
  // installs.
  size_t Registered(const std::string& node) { return m_.boosts->GetAbility("research_" + node).size(); }

  Testing::MetaModel m_;
};

TEST_F(ResearchTest, EveryNodeOfTheFiveTreesStartsUnboughtAndOnlyRootsAreReachable) {
  EXPECT_EQ(m_.data->ResearchData()->Count(), 5u);
  for (const auto& [name, node] : m_.research->nodeAssetDict()) {
    EXPECT_EQ(m_.research->GetNodeLevel(*node), 0) << name;
    // With nothing bought, having no parent is the same as being reachable. A child would need its
    // parent's level first.
    EXPECT_EQ(m_.research->IsNodeReachable(*node), node->parentLink == nullptr) << name;
  }
  EXPECT_TRUE(m_.boosts->GetAllAbilities().empty());
}

TEST_F(ResearchTest, ALevelIsBoughtInItsCurrencyOrInSuperAndInstallsOneAbilityPerTarget) {
  Rich();
  ResearchGraphNode& speed = Node("root_speed");
  // Research tables are read at the current level, so entry 0 is the price of the first level.
  const BigInteger price = speed.upgradeCosts->Item(0);
  const BigInteger before = m_.Wallet("researchpoint4");
  ASSERT_TRUE(m_.research->PurchaseResearchNode(speed, false));
  EXPECT_EQ(m_.Wallet("researchpoint4"), before - price);

  // Asked while the node is at level 1, so this is the price of level 2: entry 1 times the super
  // cash per point.
  const auto next = m_.research->GetCost(speed, true);
  EXPECT_EQ(next.first, "super");
  EXPECT_EQ(next.second, speed.upgradeCosts->Item(1) *
                             BigInteger(m_.data->researchSettings()->researchPurchaseCostSuperCashPerPoint));
  ASSERT_TRUE(m_.research->PurchaseResearchNode(speed, true));
  EXPECT_EQ(m_.Wallet("super"), BigInteger(1'000'000) - next.second);
  EXPECT_EQ(m_.research->GetNodeLevel(speed), 2);

  // The floors of the map's stages, each holding level 2's ability once.
  size_t floors = 0;
  for (const char* stage : {"stage1", "stage2", "stage3"})
    for (const auto& node : m_.Factory(stage).Values())
      if (dynamic_cast<ProductionCompositeNode*>(node.get())) ++floors;
  const auto installed = m_.boosts->GetAbility("research_root_speed");
  // Equality with the floor count also proves that level 1's ability was replaced. If both levels
  // stayed installed, the count would be twice as high.
  ASSERT_EQ(installed.size(), floors);
  const auto ability = std::dynamic_pointer_cast<AttributeEffectAbility>(installed.front());
  // Level 2 adds two steps of a tenth: S + 2 * S / 10 is a multiplier of 1.2.
  EXPECT_EQ(ability->effects.front()->Value(), BigInteger(S + 2 * (S / 10)));

  const auto& event = m_.backend->entries.back();
  EXPECT_EQ(event.eventName, "research_unlocked");
  EXPECT_EQ(std::get<std::string>(event.eventParams->At("research_id")), "root_speed");
  EXPECT_EQ(std::get<std::string>(event.eventParams->At("research_level")), "2");
  // Research is not tied to one stage, so its event carries no stage id.
  EXPECT_FALSE(event.eventParams->ContainsKey("stage_id"));
}

TEST_F(ResearchTest, GlobalAndStageTargets) {
  Rich();
  ASSERT_TRUE(m_.research->PurchaseResearchNode(Node("global_idle_cash"), false));
  const auto global = m_.boosts->GetAbility("research_global_idle_cash");
  // A global target is one receiver, however many stages are unlocked.
  ASSERT_EQ(global.size(), 1u);
  EXPECT_EQ(global[0]->Target(), std::static_pointer_cast<IAttributeEffectAbilityReceiver>(m_.global));

  ASSERT_TRUE(m_.research->PurchaseResearchNode(Node("stage_prestige_price"), false));
  EXPECT_EQ(Registered("stage_prestige_price"), m_.stages->Count())
      << "no map or stage: every stage container";
  ASSERT_TRUE(m_.research->PurchaseResearchNode(Node("stage_prestige_price_map1"), false));
  EXPECT_EQ(Registered("stage_prestige_price_map1"), 3u) << "the three stages of map1";
  // The map-wide and the general node both act on stage1: 0.95 * 0.96 = 0.912 of S. Adding the
  // cuts would give 0.91 instead.
  EXPECT_EQ(
      m_.stages->Item("stage1")->Attributes()->Item(AttributeKeys::PRESTIGE_COST_MULTIPLIER)->CurrentValue(),
      BigInteger(S / 100 * 95 / 100 * 96))
      << "two cuts multiply";
}

TEST_F(ResearchTest, ManagerTargetsAreTheHiredManagersOfTheType) {
  Rich();
  const auto mine = m_.managers->Hire("stage1", NodeType::Mine, m_.data->Default("MINE_MANAGER_POOL_ID"));
  m_.managers->Hire("stage1", NodeType::Elevator, m_.data->Default("ELEVATOR_MANAGER_POOL_ID"));
  ASSERT_TRUE(m_.research->PurchaseResearchNode(Node("manager_cooldown"), false));
  // manager_cooldown names no type and reaches both hired managers, while the mine skill below
  // reaches just one of the two.
  EXPECT_EQ(Registered("manager_cooldown"), 2u);
  ASSERT_TRUE(m_.research->PurchaseResearchNode(Node("manager_skill_mine"), false));
  const auto skill = m_.boosts->GetAbility("research_manager_skill_mine");
  ASSERT_EQ(skill.size(), 1u);
  EXPECT_EQ(skill[0]->Target(), std::static_pointer_cast<IAttributeEffectAbilityReceiver>(mine));
}

TEST_F(ResearchTest, MachinesMadeLaterGetTheResearchWhenItIsAppliedAgain) {
  Rich();
  ResearchGraphNode& speed = Node("root_speed");
  ASSERT_TRUE(m_.research->PurchaseResearchNode(speed, false));
  NodeFactory& stage1 = m_.Factory("stage1");
  const auto stage = stage1.Stage();
  // Dropping the stage and setting it again rebuilds the graph, so the abilities installed by the
  // purchase stay with the old node objects.
  stage1.SetStage(nullptr);
  stage1.SetStage(stage);  // a new graph of new node objects
  // Must be fetched after the rebuild; a pointer taken earlier would refer to a node that has left
  // the graph.
  const auto floor = stage1["WorkerComposite_01_child0"];
  const BigInteger plain = floor->Attributes()->Item(AttributeKeys::MOVEMENT_SPEED)->CurrentValue();

  m_.research->ApplyResearch(speed);
  // Level 1 is a multiplier of 1.1. The product is formed before dividing by S, as dividing first
  // would lose the fraction.
  EXPECT_EQ(floor->Attributes()->Item(AttributeKeys::MOVEMENT_SPEED)->CurrentValue(),
            plain * BigInteger(S + S / 10) / BigInteger(S));
}

TEST_F(ResearchTest, TheTopLevelHasNoPriceAndTheChildOfAnUnboughtNodeIsUnreachable) {
  Rich();
  ResearchGraphNode& idle = Node("global_idle_cash");
  ResearchGraphNode& ad = Node("global_ad_boost");
  // Three prices mean three levels, so the loop below ends exactly at the top level.
  idle.upgradeCosts =
      std::make_shared<LevelTable>(LevelTable::FromValues({BigInteger(7), BigInteger(8), BigInteger(9)}));
  EXPECT_FALSE(m_.research->PurchaseResearchNode(ad, false)) << "its parent is not bought";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(m_.research->PurchaseResearchNode(idle, false));
  EXPECT_FALSE(m_.research->IsNodeUpgradable(idle));
  // At the top the price is -1, while the currency is still the node's own.
  EXPECT_EQ(m_.research->GetCost(idle, false), std::make_pair(std::string("researchpoint3"), BigInteger(-1)));
  EXPECT_FALSE(m_.research->PurchaseResearchNode(idle, false));

  ASSERT_TRUE(m_.research->PurchaseResearchNode(ad, false));
  // Refunding a parent does not cascade. The child keeps its level 1 but cannot be reached until
  // the parent is bought again.
  m_.research->RefundResearchNode(idle);
  EXPECT_FALSE(m_.research->IsNodeReachable(ad)) << "its level stays, but its parent is back at 0";
  EXPECT_EQ(m_.research->GetNodeLevel(ad), 1);
}

// Rich is not called, so the invented currency starts with no wallet entry. Asking about
// affordability creates the entry, the level priced 0 can be bought, and the next one at 5 is
// refused.
TEST_F(ResearchTest, AffordabilityAddsTheCurrencyAndAFreeLevelNeedsNoMoney) {
  ResearchGraphNode& idle = Node("global_idle_cash");
  idle.currency = "never_held";
  idle.upgradeCosts = std::make_shared<LevelTable>(LevelTable::FromValues({BigInteger(0), BigInteger(5)}));
  EXPECT_TRUE(m_.research->IsNodeAffordable(idle, false));
  EXPECT_TRUE(m_.inventory->Wallet()->ContainsKey("never_held"));
  ASSERT_TRUE(m_.research->PurchaseResearchNode(idle, false));
  EXPECT_FALSE(m_.research->IsNodeAffordable(idle, false));
}

TEST_F(ResearchTest, RefundsAreKeptPerCurrencyAndPaidInTheCurrencyOfEachLevel) {
  Rich();
  // Fixing the rate at 10 makes the super price easy to follow: a level of 7 points costs 70
  // super.
  const_cast<ResearchSettings&>(*m_.data->researchSettings()).researchPurchaseCostSuperCashPerPoint = 10;
  ResearchGraphNode& speed = Node("root_speed");  // priced in researchpoint4
  speed.upgradeCosts = std::make_shared<LevelTable>(LevelTable::FromValues({BigInteger(7), BigInteger(11)}));
  ASSERT_TRUE(m_.research->PurchaseResearchNode(speed, true));   // 70 super
  ASSERT_TRUE(m_.research->PurchaseResearchNode(speed, false));  // 11 points
  ResearchGraphNode& idle = Node("global_idle_cash");            // priced in researchpoint3
  ASSERT_TRUE(m_.research->PurchaseResearchNode(idle, false));

  // Each level is given back in what it was paid with, so one node can refund two currencies.
  EXPECT_EQ(L(m_.research->GetRefundValue(speed)), Of({{"super", 70}, {"researchpoint4", 11}}));
  const BigInteger idlePrice = idle.upgradeCosts->Item(0);
  // An empty name stands for the whole research, a branch name for the nodes of that branch. The
  // idle cash node is in the first total and not in the Production one.
  EXPECT_EQ(L(m_.research->GetRefundValue("")),
            Of({{"researchpoint3", idlePrice.ToInt64()}, {"super", 70}, {"researchpoint4", 11}}));
  EXPECT_EQ(L(m_.research->GetRefundValue("Production")), Of({{"super", 70}, {"researchpoint4", 11}}));

  // Read just before the refund. The super wallet rises by exactly 70, so refunding a single node
  // costs nothing, unlike the branch resets.
  const BigInteger super = m_.Wallet("super"), points = m_.Wallet("researchpoint4");
  EXPECT_EQ(L(m_.research->RefundResearchNode(speed)), Of({{"super", 70}, {"researchpoint4", 11}}));
  EXPECT_EQ(m_.Wallet("super"), super + BigInteger(70));
  EXPECT_EQ(m_.Wallet("researchpoint4"), points + BigInteger(11));
  EXPECT_EQ(Registered("root_speed"), 0u);
}

TEST_F(ResearchTest, LevelsRestoredFromASaveRefundTheirNormalPriceInTheNodeCurrency) {
  Rich();
  const_cast<ResearchSettings&>(*m_.data->researchSettings()).researchPurchaseCostSuperCashPerPoint = 10;
  ResearchGraphNode& speed = Node("root_speed");
  speed.upgradeCosts = std::make_shared<LevelTable>(LevelTable::FromValues({BigInteger(7), BigInteger(11)}));
  ASSERT_TRUE(m_.research->PurchaseResearchNode(speed, true));
  // A copy, so removing an entry from it does not touch the controller's current levels.
  ResearchController::NodeDataDictionary saved = m_.research->nodeDataDict();
  saved.Remove("research_mine_capacity");  // a node added after the save was written

  m_.research->SetNodeDataDict(saved);
  // The restored data does not bring back that the level was paid with 70 super. It refunds the
  // table price of 7 in the node's currency.
  EXPECT_EQ(L(m_.research->GetRefundValue(speed)), Of({{"researchpoint4", 7}}));
  // A node absent from the restored data must still answer, with level 0.
  EXPECT_EQ(m_.research->GetNodeLevel(Node("mine_capacity")), 0);
}

TEST_F(ResearchTest, BranchResetsChargeTheirPriceOnceAndNothingWhenThereIsNothingToGiveBack) {
  const ResearchSettings& settings = *m_.data->researchSettings();
  Rich();
  m_.SetWallet("super", BigInteger(1000));
  // The branch holds no levels yet, so the result is empty and the reset fee stays unspent.
  EXPECT_TRUE(m_.research->RefundResearchNode("Global").Count() == 0);
  EXPECT_EQ(m_.Wallet("super"), BigInteger(1000)) << "an empty branch is not charged";

  ASSERT_TRUE(m_.research->PurchaseResearchNode(Node("global_idle_cash"), false));
  ASSERT_TRUE(m_.research->PurchaseResearchNode(Node("global_ad_boost"), false));
  ASSERT_TRUE(m_.research->PurchaseResearchNode(Node("stage_prestige_price"), false));
  // Both Global nodes are priced in researchpoint3, so their prices come back as one sum, while
  // the stage node is refunded in researchpoint1.
  const BigInteger spent =
      Node("global_idle_cash").upgradeCosts->Item(0) + Node("global_ad_boost").upgradeCosts->Item(0);
  const BigInteger stagePrice = Node("stage_prestige_price").upgradeCosts->Item(0);
  const BigInteger left = m_.Wallet("super");
  const BigInteger globalPoints = m_.Wallet("researchpoint3");

  // One below the single-branch fee. The refusal must leave the levels in place, not refund them
  // for free.
  m_.SetWallet("super", settings.resetResearchCostSingleBranchCurrencyValue.ToBigInteger() - BigInteger(1));
  EXPECT_EQ(m_.research->RefundResearchNode("Global").Count(), 0u) << "the reset price cannot be paid";
  EXPECT_EQ(m_.research->GetNodeLevel(Node("global_idle_cash")), 1);

  m_.SetWallet("super", left);
  EXPECT_EQ(L(m_.research->RefundResearchNode("")),
            Of({{"researchpoint1", stagePrice.ToInt64()}, {"researchpoint3", spent.ToInt64()}}));
  // Two branches held levels, yet the fee for a full reset is taken once.
  EXPECT_EQ(m_.Wallet("super"), left - settings.resetResearchCostAllCurrencyValue.ToBigInteger());
  EXPECT_EQ(m_.Wallet("researchpoint3"), globalPoints + spent);
  for (const auto& [name, node] : m_.research->nodeAssetDict())
    EXPECT_EQ(m_.research->GetNodeLevel(*node), 0) << name;
  EXPECT_TRUE(m_.boosts->GetAllAbilities().empty());
}

}  // namespace
}  // namespace Velmora::Mintwell

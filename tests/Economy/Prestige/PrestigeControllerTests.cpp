/*
 * Checks the price of the next prestige level and what happens to a stage when it is bought. The
 * parameterized test swaps in small price tables, sets the level directly and tries to buy with an
 * empty wallet. The larger test fills stage1 with upgrades, managers and a barrier countdown, with
 * matching state on stage2, so that it can tell a reset of one stage from a reset of both. It then
 * prestiges twice to show that the stage's income ability is replaced while rewards add up. The
 * last test buys a level with no simulation unlocked.
 */
#include <gtest/gtest.h>

#include "../MetaModel.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::BigInteger;
// Fixed-point one, so a price scale of S leaves the price as it is and S / 2 halves it.
constexpr int64_t S = NumberUtil::SCALE;

// Builds the ability through the same asset types the design data uses: one effect whose value
// comes from a level table. The table has a single entry, so index 0 is the one level that can be
// made.
std::shared_ptr<AttributeEffectAbility> PrestigePriceScale(int64_t value) {
  auto effect = std::make_shared<AttributeEffectAsset>();
  effect->tag = "Research";
  effect->attribute = AttributeKeys::PRESTIGE_COST_MULTIPLIER;
  auto asset = std::make_shared<AttributeEffectAbilityAsset>();
  asset->leveledEffects.push_back(
      {effect, std::make_shared<LevelTable>(LevelTable::FromValues({BigInteger(value)}))});
  return asset->MakeAbility(0);
}

// The price of the next level is table[level + 1]; entry 0 is the starting level and is not
// charged. At level 2 the table {0, 5, 70, 900} gives 900.
struct PriceCase {
  const char* name;
  std::vector<int64_t> table;
  int32_t level;
  int64_t priceScale;  // "Stage.PrestigeMultiplier"
  int64_t expectedCost;
  bool affordableWithEmptyWallet;
};

class PrestigePriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PrestigePriceTest, NextLevelPriceIsScaledAndBoundedByTheTable) {
  const PriceCase& c = GetParam();
  Testing::MetaModel m;
  m.Unlock("stage1");
  std::vector<BigInteger> entries(c.table.begin(), c.table.end());
  m.data->StageData()->Item("stage1")->prestigeCost =
      std::make_shared<LevelTable>(LevelTable::FromValues(entries));
  // The level is written straight into the stage's data, so a case can start at a given level
  // without paying for the ones before it.
  m.stages->Item("stage1")->stageData.prestigeLevel = c.level;
  const auto scale = PrestigePriceScale(c.priceScale);
  // At scale S the ability is not applied, so those cases run on the stage's own multiplier.
  if (c.priceScale != S) scale->Apply(m.stages->Item("stage1"));

  EXPECT_EQ(m.prestige->GetPrestigeCost("stage1"), BigInteger(c.expectedCost));
  EXPECT_EQ(m.prestige->IsPrestigeAffordable("stage1"), c.affordableWithEmptyWallet);
  // Buying must agree with the affordability check: a refusal returns false and leaves the level
  // alone, while a free level succeeds with nothing in the wallet.
  EXPECT_EQ(m.prestige->PrestigeStage("stage1"), c.affordableWithEmptyWallet);
  EXPECT_EQ(m.Wallet("cash_map1"), BigInteger(0)) << "an empty wallet stays empty, whatever happened";
  EXPECT_EQ(m.prestige->GetPrestigeLevel("stage1"), c.level + (c.affordableWithEmptyWallet ? 1 : 0));
}

// 1001 at half price is 500.5 and is cut to 500. With two entries, level 1 is the last, so the
// price is -1, which counts as not affordable and not as free.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrestigePriceTest,
    ::testing::Values(PriceCase{"HalfPriceTruncates", {0, 1001}, 0, S / 2, 500, false},
                      PriceCase{"LastLevelHasNoPrice", {0, 1001}, 1, S, -1, false},
                      PriceCase{"FreeLevelNeedsNoMoney", {0, 0, 7}, 0, S, 0, true},
                      PriceCase{"LevelInsideTheTable", {0, 5, 70, 900}, 2, S, 900, false}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

TEST(PrestigeStage, ResetsStageOneAndPaysItsAbilityAndReward) {
  Testing::MetaModel m;
  const SimulationPtr simulation = m.Unlock("stage1");
  m.Unlock("stage2");
  NodeFactory& stage1 = m.Factory("stage1");
  const auto root = stage1.RootNode();
  // Read before the first prestige, so the later checks can compare with a rate that holds no
  // prestige multiplier.
  const BigInteger rateBefore = m.Attribute("stage1", root->NodeID(), AttributeKeys::CONVERSION_RATE);

  stage1.Upgrade("WorkerComposite_01", 9);
  stage1.Upgrade("WorkerComposite_02", 3);
  stage1.Upgrade("Elevator", 4);
  const auto mine = m.managers->Hire("stage1", NodeType::Mine, m.data->Default("MINE_MANAGER_POOL_ID"));
  m.managers->Assign(mine->ID(), "stage1", stage1["WorkerComposite_01"]);
  // The stage2 manager sits on a node with the same name as the stage1 one, so a reset that
  // matched by node name alone would be caught here.
  const auto elsewhere = m.managers->Hire("stage2", NodeType::Mine, m.data->Default("MINE_MANAGER_POOL_ID"));
  m.managers->Assign(elsewhere->ID(), "stage2", m.Factory("stage2")["WorkerComposite_01"]);
  m.managers->AddSuperManageFragments("super_manager_elevator", 10);
  m.managers->Assign("super_manager_elevator", "stage1", stage1["Elevator"]);
  m.barriers->StartBarrierRemoval("stage1", "WorkerComposite_04", 600'000);
  // The same barrier name counts down on both stages; stage2's must survive.
  m.barriers->StartBarrierRemoval("stage2", "WorkerComposite_04", 600'000);

  const BigInteger price = m.prestige->GetPrestigeCost("stage1");
  // A price of 0 would let the payment check below pass without anything being paid.
  ASSERT_GT(price, 0);
  // The extra 123 shows that the price is deducted and the rest of the wallet is kept.
  m.SetWallet("cash_map1", price + BigInteger(123));
  std::vector<std::string> prestiged;
  auto watching =
      m.prestige->StagePrestiged().Subscribe([&](const std::string& id) { prestiged.push_back(id); });

  ASSERT_TRUE(m.prestige->PrestigeStage("stage1"));

  EXPECT_EQ(m.prestige->GetPrestigeLevel("stage1"), 1);
  EXPECT_EQ(m.Wallet("cash_map1"), BigInteger(123));
  EXPECT_EQ(m.Wallet("super"), BigInteger(m.data->generalSettings()->PRESTIGE_REWARD));
  EXPECT_EQ(prestiged, std::vector<std::string>{"stage1"});

  // Machines back to their free first level, the stage's managers gone, its countdowns cleared.
  EXPECT_EQ(stage1["WorkerComposite_01"]->Level(), 1);
  // WorkerComposite_02 goes back to 0, unlike the first floor and the elevator, which start at
  // level 1.
  EXPECT_EQ(stage1["WorkerComposite_02"]->Level(), 0);
  EXPECT_EQ(stage1["Elevator"]->Level(), 1);
  EXPECT_FALSE(stage1["WorkerComposite_01"]->ActiveManager());
  EXPECT_FALSE(m.managers->ContainsKey(mine->ID()));
  // The hired manager must leave both the manager controller and the saved inventory, or the two
  // would disagree.
  EXPECT_FALSE(m.inventory->ManagerInventory()->ContainsKey(mine->ID()));
  EXPECT_TRUE(m.managers->ContainsKey(elsewhere->ID())) << "a manager of another stage stays hired";
  EXPECT_EQ(m.Factory("stage2")["WorkerComposite_01"]->ActiveManager(), elsewhere);
  EXPECT_EQ(m.barriers->GetBarrierRemovalDuration("stage1", "WorkerComposite_04"), -1);
  EXPECT_EQ(m.barriers->GetBarrierRemovalDuration("stage2", "WorkerComposite_04"), 600'000);

  // The super manager stays collected, off the machine, and its record agrees.
  EXPECT_TRUE(m.managers->ContainsKey("super_manager_elevator"));
  EXPECT_FALSE(stage1["Elevator"]->ActiveManager());
  // The inventory keeps its own record of where a super manager works, so taking it off the
  // machine has to clear both the stage and the node here.
  const auto& record = m.inventory->SuperManagerInventory()->Item("super_manager_elevator");
  EXPECT_EQ(record->StageId, "");
  EXPECT_EQ(record->NodeId, "");

  // The level's ability on the sink doubles the income.
  const auto installed = m.boosts->GetAbility("prestige_stage1");
  // ASSERT, because the next line reads element 0.
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_EQ(installed[0]->Target(), std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(root));
  EXPECT_FLOAT_EQ(m.prestige->GetPrestigeMultiplier("stage1"), 2.0f);
  EXPECT_EQ(m.Attribute("stage1", root->NodeID(), AttributeKeys::CONVERSION_RATE),
            rateBefore * BigInteger(2));

  ASSERT_FALSE(m.backend->entries.empty());
  // The event is looked up as the last entry, so prestige must be the latest thing logged.
  const auto& event = m.backend->entries.back();
  EXPECT_EQ(event.eventName, "prestige");
  ASSERT_TRUE(event.eventParams);
  EXPECT_EQ(std::get<std::string>(event.eventParams->At("prestige_lv")), "1");
  EXPECT_EQ(std::get<std::string>(event.eventParams->At("stage_id")), "stage1");
  EXPECT_TRUE(event.eventParams->ContainsKey("accumulated_session_time"));

  // A second prestige replaces the ability rather than adding one.
  m.SetWallet("cash_map1", m.prestige->GetPrestigeCost("stage1"));
  ASSERT_TRUE(m.prestige->PrestigeStage("stage1"));
  EXPECT_EQ(m.boosts->GetAbility("prestige_stage1").size(), 1u);
  EXPECT_FLOAT_EQ(m.prestige->GetPrestigeMultiplier("stage1"), 3.0f);
  // Three times the original rate, not 2 * 3 = 6, which is what stacking the old and new abilities
  // would give.
  EXPECT_EQ(m.Attribute("stage1", root->NodeID(), AttributeKeys::CONVERSION_RATE),
            rateBefore * BigInteger(3));
  EXPECT_EQ(m.Wallet("super"), BigInteger(2 * m.data->generalSettings()->PRESTIGE_REWARD));
  (void)simulation;
}

// Nothing is unlocked here, so there is no income sink to carry the ability. The purchase still
// goes through and the level is kept.
TEST(PrestigeStage, WithoutASimulationTheLevelRisesButNoAbilityIsInstalled) {
  Testing::MetaModel m;
  m.SetWallet("cash_map1", m.prestige->GetPrestigeCost("stage1"));
  ASSERT_TRUE(m.prestige->PrestigeStage("stage1"));
  EXPECT_EQ(m.prestige->GetPrestigeLevel("stage1"), 1);
  EXPECT_TRUE(m.boosts->GetAbility("prestige_stage1").empty());
}

}  // namespace
}  // namespace Velmora::Mintwell

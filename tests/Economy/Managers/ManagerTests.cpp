/*
 * Builds managers from small definitions made in memory and follows them through levels, skills,
 * cooldowns, moves between nodes and loans. ManagerAssetUse turns a definition, a level and a hire
 * date into a manager; SetNode then applies its passive to a node, TriggerActiveAbilities starts
 * its skill, and Step moves both durations and loans forward. Step takes the elapsed milliseconds
 * and the current time separately: the first drives skills and cooldowns, the second decides
 * whether a loan has ended. The tests read the outcome from the node's attributes and from the
 * manager's own state.
 */
#include <gtest/gtest.h>

#include "Economy/Managers/ManagerAssetUse.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::BigInteger;
using Velmora::Platform::TimeSpan;
// The factor one in scaled integers: multiplying by S / 2 halves a value, multiplying by 2 * S
// doubles it.
constexpr int64_t S = NumberUtil::SCALE;
// Hire dates and the times managers are stepped at; no test reads the device's clock.
const UtcTime kHired = Velmora::Platform::DateTime(2030, 4, 1, 9, 0, 0);

// The duration is in milliseconds. Zero makes the ability a passive, which applies as soon as the
// manager is on a node and needs no trigger.
std::shared_ptr<AttributeEffectAbilityAsset> AbilityOn(const std::string& attribute, int64_t duration,
                                                       int64_t value) {
  auto effect = std::make_shared<AttributeEffectAsset>();
  effect->tag = attribute;
  effect->attribute = attribute;
  auto asset = std::make_shared<AttributeEffectAbilityAsset>();
  asset->durations = {duration};
  asset->leveledEffects.push_back(
      {effect, std::make_shared<LevelTable>(LevelTable::FromValues({BigInteger(value)}))});
  return asset;
}

// The same kind of table is read in two ways below: as the price of each level in fragments, and
// as the absolute levels at which ranks begin.
std::shared_ptr<const LevelTable> Table(std::vector<int64_t> values) {
  std::vector<BigInteger> entries(values.begin(), values.end());
  return std::make_shared<LevelTable>(LevelTable::FromValues(entries));
}

// A definition with a 30-second skill on the rate and a passive on the conversion rate.
ManagerAsset Definition() {
  ManagerAsset asset;
  asset.managerId = "manager_mine_1";
  // Indexed by level: 60'000 at level 0, 50'000 at level 1, and zero for levels past the end.
  // Level table and loan durations stay unset, so tests that need them add their own.
  asset.cooldowns = {60'000, 50'000};
  asset.abilities = {AbilityOn(AttributeKeys::RATE, 30'000, 2 * S),
                     AbilityOn(AttributeKeys::CONVERSION_RATE, 0, 3 * S)};
  return asset;
}

std::shared_ptr<BaseNode> Node(const std::string& id) {
  auto node = std::make_shared<BaseNode>();
  node->SetNodeID(id);
  node->SetAttributes(MakeAttributeSet({{AttributeKeys::RATE, S}, {AttributeKeys::CONVERSION_RATE, S}}));
  return node;
}

BigInteger Current(const std::shared_ptr<BaseNode>& node, const char* key) {
  return node->Attributes()->Item(key)->CurrentValue();
}

TEST(ManagerAssetUseTest, LevelsFromFragments) {
  ManagerAsset asset;
  // Each entry is the price of one level, paid in turn. With {10, 20}, 25 fragments pay 10, reach
  // level 1 and leave 15 of the 20 needed next. Once all entries are paid, the last number repeats
  // what is left over, as 34 gives 4 and 4. Without entries the fragment count itself is the
  // level.
  struct Case {
    std::vector<int64_t> table;
    int32_t fragments;
    LevelByFragments expected;
  } cases[] = {
      {{10}, 0, {0, 0, 10}},     {{10, 20}, 25, {1, 15, 20}}, {{10, 20}, 30, {2, 0, 0}},
      {{10, 20}, 34, {2, 4, 4}}, {{}, 7, {7, 0, 0}},
  };
  for (const Case& c : cases) {
    asset.levelTable = Table(c.table);
    EXPECT_EQ(ManagerAssetUse::GetLevelByFragments(asset, c.fragments), c.expected) << c.fragments;
  }
}

TEST(ManagerAssetUseTest, RanksAreAbsoluteLevels) {
  ManagerAsset asset;
  asset.rankTable = Table({5, 10, 20});
  // Level 10 has reached the entries 5 and 10, so its rank is 2 and the next one starts at 20.
  // Past the last entry the level itself is given as the next, as with 25.
  const std::pair<int32_t, RankOfLevel> cases[] = {{4, {0, 5}}, {10, {2, 20}}, {25, {3, 25}}};
  for (const auto& [level, expected] : cases)
    EXPECT_EQ(ManagerAssetUse::GetRank(asset, level), expected) << level;
  // Ranks count from 1 here: rank 2 starts at the second entry, a rank beyond the table gives 0,
  // and rank 0 is out of range.
  EXPECT_EQ(ManagerAssetUse::GetPromotionLevel(asset, 2), 10);
  EXPECT_EQ(ManagerAssetUse::GetPromotionLevel(asset, 4), 0);
  EXPECT_THROW(ManagerAssetUse::GetPromotionLevel(asset, 0), Velmora::Platform::ArgumentOutOfRangeException);
  asset.rankTable.reset();
  EXPECT_EQ(ManagerAssetUse::GetRank(asset, 3), (RankOfLevel{0, 0}));
}

TEST(ManagerAssetUseTest, LevelsPastTheArraysHaveNoCooldownAndNoLoan) {
  const ManagerAsset asset = Definition();
  const auto manager = ManagerAssetUse::Item(asset, 4, kHired);
  EXPECT_EQ(manager->Cooldown(), 0);
  EXPECT_EQ(manager->LoanDuration(), Velmora::Platform::TimeSpan::Zero());
  EXPECT_EQ(manager->effects().size(), 2u);
  manager->SetNode(Node("floor1"));
  manager->TriggerActiveAbilities();
  // With a cooldown of zero at this level, triggering the skill leaves nothing to wait for.
  EXPECT_EQ(manager->RemainingTime, 0);
  EXPECT_EQ(ManagerAssetUse::Item(asset, 1, kHired)->Cooldown(), 50'000);
  EXPECT_THROW(ManagerAssetUse::Item(asset, -1, kHired), Velmora::Platform::ArgumentOutOfRangeException);
}

TEST(ManagerAssetUseTest, TheLevelsAreThoseOfTheLevelTable) {
  ManagerAsset asset = Definition();
  EXPECT_TRUE(ManagerAssetUse::Managers(asset, kHired).empty())
      << "two cooldowns make no levels without a table";
  asset.levelTable = Table({10, 20, 30});
  const auto managers = ManagerAssetUse::Managers(asset, kHired);
  ASSERT_EQ(managers.size(), 3u);
  // Three table entries give levels 0 to 2. The last one has no entry among the two cooldowns, so
  // it gets zero.
  const int64_t cooldowns[] = {60'000, 50'000, 0};
  for (int32_t level = 0; level < 3; ++level) {
    EXPECT_EQ(managers[level]->Level, level);
    EXPECT_EQ(managers[level]->Cooldown(), cooldowns[level]) << level;
  }
}

TEST(ManagerTest, CooldownRunsOnlyAfterTheSkillEnds) {
  const auto manager = ManagerAssetUse::Item(Definition(), 0, kHired);
  const auto node = Node("floor1");
  manager->SetNode(node);
  ASSERT_TRUE(manager->TriggerActiveAbilities());
  EXPECT_EQ(Current(node, AttributeKeys::RATE), BigInteger(2 * S));
  EXPECT_FALSE(manager->TriggerActiveAbilities()) << "a running skill is not applied twice";

  manager->Step(29'000, kHired);
  // 29'000 of the skill's 30'000 are gone, yet the cooldown is still whole because it waits for
  // the skill to end.
  EXPECT_EQ(manager->RemainingTime, 60'000);
  EXPECT_EQ(manager->MinActiveEffectRemainingDuration(), 1'000);
  manager->Step(1'000, kHired);  // the skill ends in this step; the cooldown starts with the next
  EXPECT_FALSE(manager->ActiveEffectIsRunning());
  EXPECT_EQ(Current(node, AttributeKeys::RATE), BigInteger(S));
  // With no skill running the minimum is the largest int64_t, not zero, so it cannot be mistaken
  // for one that is about to end.
  EXPECT_EQ(manager->MinActiveEffectRemainingDuration(), std::numeric_limits<int64_t>::max());
  for (int i = 0; i < 10; ++i) manager->Step(100, kHired);
  EXPECT_EQ(manager->RemainingTime, 59'000);
  // A step longer than the time left stops at zero instead of going negative.
  manager->Step(100'000, kHired);
  EXPECT_EQ(manager->RemainingTime, 0);
}

TEST(ManagerTest, MovingToAnotherNodeLeavesOnlyThePassiveBehind) {
  const auto manager = ManagerAssetUse::Item(Definition(), 0, kHired);
  const auto first = Node("floor1");
  const auto second = Node("floor2");
  manager->SetNode(first);
  manager->TriggerActiveAbilities();
  EXPECT_EQ(Current(first, AttributeKeys::CONVERSION_RATE), BigInteger(3 * S));

  // The old node loses both effects and the new one gains only the passive: a running skill does
  // not travel with the manager.
  manager->SetNode(second);
  EXPECT_EQ(Current(first, AttributeKeys::RATE), BigInteger(S));
  EXPECT_EQ(Current(first, AttributeKeys::CONVERSION_RATE), BigInteger(S));
  EXPECT_EQ(Current(second, AttributeKeys::RATE), BigInteger(S));
  EXPECT_EQ(Current(second, AttributeKeys::CONVERSION_RATE), BigInteger(3 * S));
  EXPECT_EQ(manager->NodeId(), "floor2");
  manager->SetNode(nullptr);
  EXPECT_EQ(manager->NodeId(), "floor2") << "the stored id stays once detached";
}

// A one-hour loan holds at the instant it runs out and ends one tick after, whenever the step
// comes; a loan-free manager never ends.
TEST(ManagerTest, LoanEndsOneTickAfterItsDuration) {
  ManagerAsset asset = Definition();
  // Seconds by level, so one hour at level 0.
  asset.loanDurations = {3600.0f};
  const struct Case {
    const char* name;
    TimeSpan age;
    bool expired;
  } cases[] = {
      {"fresh", TimeSpan::Zero(), false},
      {"a tick short", TimeSpan::FromHours(1) - TimeSpan(1), false},
      {"at the instant", TimeSpan::FromHours(1), false},
      {"a tick past", TimeSpan::FromHours(1) + TimeSpan(1), true},
      {"long past", TimeSpan::FromDays(3), true},
  };
  for (const Case& c : cases) {
    const auto loaned = ManagerAssetUse::Item(asset, 0, kHired);
    // The step is a single millisecond in each case, so only the time passed in can end the loan,
    // not the sum of the steps.
    loaned->Step(1, kHired + c.age);
    EXPECT_EQ(loaned->Expired, c.expired) << c.name;
  }

  // Without loan durations the loan length is zero, which means there is no loan, not one that
  // ends at once.
  const auto permanent = ManagerAssetUse::Item(Definition(), 0, kHired);
  permanent->Step(1, kHired + TimeSpan::FromDays(365));
  EXPECT_FALSE(permanent->Expired);
}

TEST(ManagerTest, AnExpiredLoanTakesItsAbilitiesOffTheNode) {
  ManagerAsset asset = Definition();
  asset.loanDurations = {3600.0f};
  const auto node = Node("floor1");
  const auto loaned = ManagerAssetUse::Item(asset, 0, kHired);
  loaned->SetNode(node);
  loaned->TriggerActiveAbilities();
  // One step past the hour takes both effects off the node and empties both ability lists.
  loaned->Step(1, kHired + TimeSpan::FromMinutes(61));
  EXPECT_TRUE(loaned->Expired);
  EXPECT_EQ(Current(node, AttributeKeys::RATE), BigInteger(S));
  EXPECT_EQ(Current(node, AttributeKeys::CONVERSION_RATE), BigInteger(S));
  EXPECT_TRUE(loaned->ActiveEffects().empty());
  EXPECT_TRUE(loaned->PassiveEffects().empty());
  loaned->Step(1, kHired);
  EXPECT_TRUE(loaned->Expired) << "an ended loan stays ended when the clock goes back";
}

TEST(ManagerTest, RestoredAbilitiesReplaceTheViewsBuiltBefore) {
  const ManagerAsset asset = Definition();
  const auto manager = ManagerAssetUse::Item(asset, 0, kHired);
  // Reading the list before the swap matters: if the manager kept a list built earlier, the check
  // after SetEffects would still find the old ability.
  const auto before = manager->ActiveEffects().front();
  auto restored = ManagerAssetUse::Item(asset, 0, kHired)->effects();
  manager->SetEffects(restored);
  EXPECT_EQ(manager->ActiveEffects().front(), restored.front());
  EXPECT_NE(manager->ActiveEffects().front(), before);
}

TEST(ManagerTest, EffectsOnTheManagerReachItsCooldownAndItsAbilities) {
  const auto manager = ManagerAssetUse::Item(Definition(), 0, kHired);
  const AttributeEffects effects = {
      AttributeEffect::Create("r", AttributeKeys::ABILITY_COOLDOWN, AttributeEffectOperation::Multiply,
                              BigInteger(S / 2)),
      AttributeEffect::Create("r", AttributeKeys::ABILITY_DURATION, AttributeEffectOperation::Multiply,
                              BigInteger(2 * S))};
  manager->ApplyEffects(effects);
  // Half of 60'000. The duration effect reaches through to the skill and doubles its 30'000, and
  // removing the same effects brings both values back.
  EXPECT_EQ(manager->Cooldown(), 30'000);
  EXPECT_EQ(manager->ActiveEffects().front()->Duration(), 60'000);
  manager->RemoveEffects(effects);
  EXPECT_EQ(manager->Cooldown(), 60'000);
  EXPECT_EQ(manager->ActiveEffects().front()->Duration(), 30'000);
}

TEST(ManagerTest, CopyFromTakesTheOtherLevelAndKeepsIdentity) {
  const ManagerAsset asset = Definition();
  const auto manager = ManagerAssetUse::Item(asset, 0, kHired);
  manager->SetID("super_x");
  manager->RemainingTime = 123;
  // Level and cooldown come from the other manager, while the id and the time still to wait stay,
  // so a change of level does not restart a cooldown.
  manager->CopyFrom(*ManagerAssetUse::Item(asset, 1, kHired));
  EXPECT_EQ(manager->Level, 1);
  EXPECT_EQ(manager->Cooldown(), 50'000);
  EXPECT_EQ(manager->ID(), "super_x");
  EXPECT_EQ(manager->RemainingTime, 123);
}

}  // namespace
}  // namespace Velmora::Mintwell

/*
 * Checks how an attribute-effect asset becomes an ability for one level. Levels count from 0 and
 * pick the duration and the effect values from separate lists, which may differ in length. A level
 * past the end is treated differently in each: the duration becomes 0, while the effect's place
 * becomes null.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"

namespace Velmora::Mintwell {
namespace {

LeveledAttributeEffect Leveled(const std::string& attribute, std::vector<BigInteger> values) {
  auto effect = std::make_shared<AttributeEffectAsset>();
  effect->tag = "Level";
  effect->attribute = attribute;
  effect->operation = AttributeEffectOperation::Override;
  return {effect, std::make_shared<LevelTable>(LevelTable::FromValues(values))};
}

TEST(AttributeEffectAbilityAssetTest, ALevelPastTheDurationsIsPermanentAndCarriesThatLevelsValue) {
  AttributeEffectAbilityAsset asset;
  asset.SetName("speed");
  asset.tag = "Skill";
  asset.durations = {60000};
  asset.leveledEffects = {Leveled("WorkerNode.MovementSpeed", {1, 2, 3})};
  // Level 2 is past the single duration, which gives 0, but still inside the table of three, which
  // gives 3.
  auto ability = asset.MakeAbility(2);
  EXPECT_EQ(ability->Id(), "speed");
  EXPECT_EQ(ability->Tag(), "Skill");
  EXPECT_EQ(ability->Duration(), 0);
  EXPECT_FALSE(ability->Active());
  ASSERT_EQ(ability->effects.size(), 1u);
  EXPECT_EQ(ability->effects[0]->Value(), 3);
  EXPECT_EQ(asset.MakeAbility(0)->Duration(), 60000);
}

TEST(AttributeEffectAbilityAssetTest, TheFirstEffectGivesTheCountAndShorterTablesLeaveEmptyPlaces) {
  AttributeEffectAbilityAsset asset;
  asset.leveledEffects = {Leveled("A", {1, 2, 3, 4, 5}), Leveled("B", {1, 2, 3})};
  EXPECT_EQ(asset.Count(), 5);
  auto ability = asset.MakeAbility(4);
  ASSERT_EQ(ability->effects.size(), 2u);
  EXPECT_EQ(ability->effects[0]->Value(), 5);
  // The place stays, as null, so effects keep their positions from the asset, and code that walks
  // the list must check for null.
  EXPECT_EQ(ability->effects[1], nullptr);
  // Far past the end every place is empty, but an ability is still made.
  auto beyond = asset.MakeAbility(100);
  EXPECT_EQ(beyond->effects[0], nullptr);
  EXPECT_THROW(asset.MakeAbility(-1), Velmora::Platform::ArgumentOutOfRangeException);
}

TEST(AttributeEffectAbilityAssetTest, AnEffectWithoutTableCountsZeroAndReadsZero) {
  LeveledAttributeEffect leveled = Leveled("A", {});
  leveled.levelTable = nullptr;
  EXPECT_EQ(leveled.Count(), 0);
  // Without a table an effect with value 0 comes back, not null as for a table that is too short.
  EXPECT_EQ(leveled.Item(7)->Value(), 0);
  AttributeEffectAbilityAsset empty;
  EXPECT_EQ(empty.Count(), 0);
}

TEST(AttributeEffectAbilityAssetTest, EveryReadMakesNewButEqualEffects) {
  AttributeEffectAbilityAsset asset;
  asset.leveledEffects = {Leveled("A", {7})};
  auto first = asset.MakeAbility(0);
  auto second = asset.MakeAbility(0);
  // Shared pointers compare by address, so these two checks prove separate objects, while Equals
  // compares contents.
  EXPECT_NE(first, second);
  EXPECT_NE(first->effects[0], second->effects[0]);
  EXPECT_TRUE(first->effects[0]->Equals(*second->effects[0]));
  // Changing one ability's value (as the prestige scaling does) leaves the other alone.
  first->effects[0]->SetValue(9);
  EXPECT_EQ(second->effects[0]->Value(), 7);
}

}  // namespace
}  // namespace Velmora::Mintwell

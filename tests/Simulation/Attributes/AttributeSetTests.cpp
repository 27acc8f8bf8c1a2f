/*
 * Checks how an attribute set derives current values from base values and effects. Multiply
 * effects stay in the set and are grouped by tag: factors in one group are added up, the sum
 * scales the running value, and the result is truncated before the next group. An override writes
 * the base instead and is not stored. Applying or removing an effect and updating a base through
 * the set recompute the value at once, so the tests read it straight after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Platform {
// Lets a failed expectation show the number itself; lookup goes by BigInteger's namespace, so it
// cannot move into the test's own.
inline void PrintTo(const BigInteger& value, std::ostream* os) { *os << value.ToString(); }
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::BigInteger;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;

// Rounding matters because a factor such as 1.1 has no exact double, and plain truncation could
// land one unit short.
BigInteger Fixed(double factor) {
  return BigInteger(std::llround(factor * static_cast<double>(NumberUtil::SCALE)));
}

AttributeEffectPtr Multiply(const std::string& tag, double factor, const std::string& key = "X") {
  return AttributeEffect::Create(tag, key, AttributeEffectOperation::Multiply, Fixed(factor));
}

// The value is a plain number, not scaled by Fixed: 50 means a base of 50.
AttributeEffectPtr Override(const BigInteger& value, const std::string& key = "X") {
  return AttributeEffect::Create("", key, AttributeEffectOperation::Override, value);
}

class AttributeSetTest : public testing::Test {
 protected:
  // Y is left at its initial zero.
  AttributeSetTest() { set_.UpdateBaseValue("X", 100); }

  const BigInteger& Base() const { return set_.Item("X")->BaseValue(); }
  const BigInteger& Current() const { return set_.Item("X")->CurrentValue(); }

  AttributeSet set_{"X", "Y"};
  LogCapture log_;
};

TEST_F(AttributeSetTest, NewKeysStartAtZeroAndStayThereUnderFactors) {
  AttributeSet fresh{"A", "B"};
  fresh.ApplyEffect(Multiply("T1", 2.0, "A"));
  // Zero times a factor is still zero, so the effect shows nothing until A gets a base.
  EXPECT_EQ(fresh.Item("A")->BaseValue(), 0);
  EXPECT_EQ(fresh.Item("A")->CurrentValue(), 0);
  EXPECT_EQ(fresh.Keys(), (std::vector<std::string>{"A", "B"}));
}

struct RecomputeCase {
  const char* name;
  BigInteger base;
  std::vector<std::pair<std::string, double>> factors;  // (tag, factor) in apply order
  BigInteger expected;
};

class Recompute : public testing::TestWithParam<RecomputeCase> {};

TEST_P(Recompute, SumsWithinTagsAndMultipliesAcrossThem) {
  const auto& c = GetParam();
  AttributeSet set{"X"};
  set.UpdateBaseValue("X", c.base);
  // The order of application matters, since a tag's group takes its place from the first effect
  // that carries it.
  for (const auto& [tag, factor] : c.factors) set.ApplyEffect(Multiply(tag, factor));
  EXPECT_EQ(set.Item("X")->CurrentValue(), c.expected);
}

// TwoTags: 1.1 + 1.2 = 2.3 gives 2300, then x 2 gives 4600. TruncatedAfterEachGroup: 7 x 1.5 =
// 10.5 becomes 10, then 15. NoImplicitOneInAGroup: a lone 0.5 halves 100 and does not mean 1.5.
// NegativeTruncatesTowardZero: -10.5 becomes -10, not -11. TagOrderIsFirstAppearance: A sums to
// 0.15 and goes first, so 10 becomes 1 and then 3; with B first it would be 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Recompute,
    testing::Values(RecomputeCase{"TwoTags", 1000, {{"T1", 1.1}, {"T1", 1.2}, {"T2", 2.0}}, 4600},
                    RecomputeCase{"OneTag", 1000, {{"T2", 2.0}}, 2000},
                    RecomputeCase{"TruncatedAfterEachGroup", 7, {{"T1", 1.5}, {"T2", 1.5}}, 15},
                    RecomputeCase{"GroupSummingToZero", 100, {{"T1", 1.1}, {"T1", -1.1}}, 0},
                    RecomputeCase{"NoImplicitOneInAGroup", 100, {{"T1", 0.5}}, 50},
                    RecomputeCase{"NegativeTruncatesTowardZero", -7, {{"T1", 1.5}}, -10},
                    RecomputeCase{"TagOrderIsFirstAppearance", 10, {{"A", 0.15}, {"B", 3.0}, {"A", 0.0}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttributeSetTest, EqualEffectsCountOnceAndRemoveOnce) {
  const auto first = Multiply("T1", 1.5);
  const auto twin = Multiply("T1", 1.5);
  EXPECT_EQ(set_.ApplyEffect(first), first);
  // A separate object with equal fields is not added again, so the group stays at 1.5 and does not
  // become 3.0.
  set_.ApplyEffect(twin);
  EXPECT_EQ(Current(), 150);
  EXPECT_EQ(set_.effects.Count(), 1u);

  // Removal goes by equality too, so the twin takes out the entry that first put in. The next
  // removal finds nothing, logs an error and leaves the value alone.
  set_.RemoveEffect(twin);
  EXPECT_EQ(Current(), 100);
  set_.RemoveEffect(first);
  EXPECT_EQ(Current(), 100);
  EXPECT_EQ(log_.Messages(LogLevel::Error), (std::vector<std::string>{"Cannot remove effect: X"}));
}

TEST_F(AttributeSetTest, OverrideSetsTheBaseAndIsNotKept) {
  set_.ApplyEffect(Multiply("T1", 2.0));
  const auto override = Override(50);
  // The base drops to 50 and the stored factor still applies: 50 x 2 = 100, equal to the old base
  // only by chance.
  set_.ApplyEffect(override);
  EXPECT_EQ(Base(), 50);
  EXPECT_EQ(Current(), 100);

  // The override was not stored, so removing it cannot bring back the base of 100.
  set_.RemoveEffect(override);
  EXPECT_EQ(Base(), 50);
  EXPECT_TRUE(log_.Contains("Cannot remove effect: X"));
}

// Effects on unknown keys and null effects pass without a log entry, whereas updating the base of
// an unknown key throws.
TEST_F(AttributeSetTest, EffectOnAnUnknownKeyIsReturnedAndIgnored) {
  const auto stray = Multiply("T1", 3.0, "Missing");
  EXPECT_EQ(set_.ApplyEffect(stray), stray);
  EXPECT_EQ(set_.effects.Count(), 0u);
  EXPECT_EQ(set_.ApplyEffect(nullptr), nullptr);
  set_.RemoveEffect(nullptr);
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(AttributeSetTest, AddAndDivideStayInTheSetAndFailEveryRecompute) {
  for (const auto operation : {AttributeEffectOperation::Add, AttributeEffectOperation::Divide}) {
    // A new set for each operation, because the failed effect stays behind and would make the next
    // case throw on its account.
    AttributeSet local{"X"};
    local.UpdateBaseValue("X", 100);
    const auto effect = AttributeEffect::Create("T", "X", operation, 5);
    EXPECT_THROW(local.ApplyEffect(effect), Velmora::Platform::NotImplementedException);
    // The effect is in the set before the recompute throws, so later recomputes of X meet it
    // again.
    EXPECT_TRUE(local.effects.Contains(*effect));
    EXPECT_THROW(local.UpdateBaseValue("X", 200), Velmora::Platform::NotImplementedException);
  }
}

TEST_F(AttributeSetTest, UnknownKeysAreNamedInTheError) {
  EXPECT_THROW(set_.UpdateBaseValue("Nope", 1), Velmora::Platform::KeyNotFoundException);
  try {
    set_.Item("Nope");
    FAIL();
  } catch (const Velmora::Platform::KeyNotFoundException& error) {
    EXPECT_NE(std::string(error.what()).find("Nope"), std::string::npos);
  }
}

TEST_F(AttributeSetTest, RecordsAreSharedWithTheirOwner) {
  const AttributeDataPtr record = set_.Item("Y");
  // This goes past the set, yet the set sees it because both hold the same record: 40 x 2 = 80.
  record->SetBaseValue(40);
  set_.ApplyEffect(Multiply("T1", 2.0, "Y"));
  EXPECT_EQ(record->CurrentValue(), 80);
}

// The order of tag groups changes the result under truncation: 10 x 0.15 = 1 then x 3 = 3,
// but 10 x 3 = 30 then x 0.15 = 4. A freed slot is reused last-freed-first.
TEST(AttributeEffectSetOrder, FreedSlotsAreReusedMostRecentFirst) {
  AttributeSet set{"X"};
  set.UpdateBaseValue("X", 10);
  const auto small = Multiply("A", 0.15);
  const auto big = Multiply("B", 3.0);
  set.ApplyEffect(small);
  set.ApplyEffect(big);
  EXPECT_EQ(set.Item("X")->CurrentValue(), 3);

  set.RemoveEffect(small);
  set.ApplyEffect(small);  // back into slot 0: still before B
  EXPECT_EQ(set.Item("X")->CurrentValue(), 3);

  // The order of these two removals decides the result: swapped, slot 1 would be reused first, big
  // would return to it and the value would be 3 again.
  set.RemoveEffect(big);    // frees slot 1
  set.RemoveEffect(small);  // frees slot 0, most recent
  set.ApplyEffect(big);     // slot 0
  set.ApplyEffect(small);   // slot 1
  EXPECT_EQ(set.Item("X")->CurrentValue(), 4);
}

TEST(AttributeSetRestore, TakesRecordsAndEffectsAsSavedWithoutRecomputing) {
  AttributeSet::Dictionary records;
  // The current value 999 deliberately disagrees with 100 x 2 = 200, so a recompute during
  // construction would show.
  records.Add("X", std::make_shared<AttributeData>(100, 999));
  AttributeEffectSet effects;
  effects.Add(Multiply("T1", 2.0));
  AttributeSet restored(std::move(records), std::move(effects));
  EXPECT_EQ(restored.Item("X")->CurrentValue(), 999);
  restored.RecalculateAttributeCurrentValue("X");
  EXPECT_EQ(restored.Item("X")->CurrentValue(), 200);
}

TEST(AttributeSetMultiplier, GroupFactorAsAPlainNumber) {
  EXPECT_FLOAT_EQ(AttributeSet::CalculateAttributeMultiplier({Multiply("T", 1.1), Multiply("T", 1.2)}), 2.3f);
  // An empty group is an empty sum, so it gives 0 and not a neutral 1.
  EXPECT_EQ(AttributeSet::CalculateAttributeMultiplier({}), 0.0f);
  EXPECT_THROW(AttributeSet::CalculateAttributeMultiplier(
                   {AttributeEffect::Create("T", "X", AttributeEffectOperation::Add, 1)}),
               Velmora::Platform::NotImplementedException);
}

TEST(AttributeEffectEquality, AllFourFieldsCount) {
  const AttributeEffect base("T", "X", AttributeEffectOperation::Multiply, 5);
  EXPECT_TRUE(base.Equals(AttributeEffect("T", "X", AttributeEffectOperation::Multiply, 5)));
  // Equal effects must have equal hashes, or a hashed lookup could miss a twin.
  EXPECT_EQ(base.Hash(), AttributeEffect("T", "X", AttributeEffectOperation::Multiply, 5).Hash());
  EXPECT_FALSE(base.Equals(AttributeEffect("t", "X", AttributeEffectOperation::Multiply, 5)));
  EXPECT_FALSE(base.Equals(AttributeEffect("T", "Y", AttributeEffectOperation::Multiply, 5)));
  EXPECT_FALSE(base.Equals(AttributeEffect("T", "X", AttributeEffectOperation::Override, 5)));
  EXPECT_FALSE(base.Equals(AttributeEffect("T", "X", AttributeEffectOperation::Multiply, 6)));
}

}  // namespace
}  // namespace Velmora::Mintwell

/*
 * Exercises an ability that holds attribute effects and hands them to a receiver while it is
 * active. Tests build abilities with Boost, apply them to a FakeNode whose Speed starts at 100,
 * and read Speed back: 200 means the doubling is in place, 100 that it is gone. Time moves through
 * Step, in the same unit as the duration. An ability is also a receiver itself, so one ability can
 * stretch another's duration or add effects to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Platform {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in BigInteger's own
// namespace.
inline void PrintTo(const BigInteger& value, std::ostream* os) { *os << value.ToString(); }
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::BigInteger;

// Effect values are fixed-point integers, so a factor is scaled by SCALE and rounded to the
// nearest unit.
BigInteger Fixed(double factor) {
  return BigInteger(std::llround(factor * static_cast<double>(NumberUtil::SCALE)));
}

AttributeEffectPtr Multiply(const std::string& key, double factor, const std::string& tag = "T") {
  return AttributeEffect::Create(tag, key, AttributeEffectOperation::Multiply, Fixed(factor));
}

// The smallest receiver: hands every effect to its own attribute set, as nodes do.
class FakeNode : public IAttributeEffectAbilityReceiver {
 public:
  FakeNode() { attributes.UpdateBaseValue("Speed", 100); }
  void ApplyEffects(const AttributeEffects& effects) override {
    for (const auto& effect : effects) attributes.ApplyEffect(effect);
  }
  void RemoveEffects(const AttributeEffects& effects) override {
    for (const auto& effect : effects) attributes.RemoveEffect(effect);
  }
  BigInteger Speed() const { return attributes.Item("Speed")->CurrentValue(); }

  AttributeSet attributes{"Speed"};
};

// A duration of 0 makes an ability that does not run out.
std::shared_ptr<AttributeEffectAbility> Boost(int64_t duration, double factor = 2.0) {
  return std::make_shared<AttributeEffectAbility>("boost", duration, "Boost",
                                                  AttributeEffects{Multiply("Speed", factor)});
}

class AbilityTest : public testing::Test {
 protected:
  // The fixture owns the node, because an ability does not keep its target alive.
  std::shared_ptr<FakeNode> node_ = std::make_shared<FakeNode>();
  Velmora::Platform::LogCapture log_;
};

TEST_F(AbilityTest, TimedAbilityRunsOutAndTakesItsEffectsAway) {
  const auto ability = Boost(1000);
  ability->Apply(node_);
  EXPECT_TRUE(ability->Active());
  EXPECT_EQ(node_->Speed(), 200);

  // 1000 - 400 leaves 600, and the second step lands exactly on zero, which already ends the
  // ability.
  ability->Step(400);
  EXPECT_EQ(ability->RemainingTime(), 600);
  EXPECT_TRUE(ability->Active());
  ability->Step(600);
  EXPECT_FALSE(ability->Active());
  EXPECT_EQ(node_->Speed(), 100);
  EXPECT_EQ(ability->RemainingTime(), 1000);  // reset on deactivation: shows its full duration again
}

TEST_F(AbilityTest, PermanentAbilityNeverRunsOut) {
  const auto ability = Boost(0);
  ability->Apply(node_);
  ability->Step(1'000'000);
  EXPECT_TRUE(ability->Active());
  // The remaining time stays at 0 and does not go negative, however long the step.
  EXPECT_EQ(ability->RemainingTime(), 0);
  EXPECT_EQ(node_->Speed(), 200);
}

TEST_F(AbilityTest, NegativeStepAddsTime) {
  const auto ability = Boost(1000);
  ability->Apply(node_);
  // 1000 - (-250) = 1250: the result may exceed the full duration.
  ability->Step(-250);
  EXPECT_EQ(ability->RemainingTime(), 1250);
}

TEST_F(AbilityTest, ApplyingAgainWhileActiveChangesNothingButTheTarget) {
  const auto ability = Boost(1000);
  ability->Apply(node_);
  ability->Step(300);
  // The countdown is not restarted, so 1000 - 300 = 700 stays, and Speed is not doubled a second
  // time to 400.
  ability->Apply(node_);
  EXPECT_EQ(node_->Speed(), 200);
  EXPECT_EQ(ability->RemainingTime(), 700);
  EXPECT_EQ(node_->attributes.effects.Count(), 1u);
}

TEST_F(AbilityTest, UnapplyRemovesEffectsAndClearsTheTarget) {
  const auto idle = Boost(1000);
  idle->Unapply();  // no target: nothing happens
  EXPECT_FALSE(idle->Active());

  const auto ability = Boost(1000);
  ability->Apply(node_);
  ability->Unapply();
  EXPECT_FALSE(ability->Active());
  EXPECT_EQ(ability->Target(), nullptr);
  EXPECT_EQ(node_->Speed(), 100);
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(AbilityTest, NullEffectEntriesAreSkipped) {
  const auto ability = std::make_shared<AttributeEffectAbility>(
      "lvl", 0, "Level", AttributeEffects{nullptr, Multiply("Speed", 3.0)});
  ability->Apply(node_);
  EXPECT_EQ(node_->Speed(), 300);
  // Lookup by key passes over the null at index 0. Keys leaves it out as well, but Count includes
  // it.
  EXPECT_EQ(ability->Item("Speed"), ability->effects[1]);
  EXPECT_EQ(ability->Keys(), (std::vector<std::string>{"Speed"}));
  EXPECT_EQ(ability->Count(), 2u);
}

TEST_F(AbilityTest, TheTargetIsNotKeptAlive) {
  const auto ability = Boost(0);
  {
    // This block is the only owner, so the node is destroyed at its end and Target then gives
    // null.
    auto shortLived = std::make_shared<FakeNode>();
    ability->Apply(shortLived);
  }
  EXPECT_EQ(ability->Target(), nullptr);
  ability->Unapply();  // nothing to remove from, but the ability ends
  EXPECT_FALSE(ability->Active());

  ability->Apply(node_);  // so a later target gets the effects
  EXPECT_EQ(node_->Speed(), 200);
}

TEST_F(AbilityTest, AnAbilityLengthensAnotherOnesDuration) {
  const auto timed = Boost(10'000);
  // The factor aims at the duration attribute that the timed ability keeps for itself: 10,000 x 2
  // = 20,000.
  const auto lengthen = std::make_shared<AttributeEffectAbility>(
      "longer", 0, "Research", AttributeEffects{Multiply(AttributeKeys::ABILITY_DURATION, 2.0)});
  lengthen->Apply(timed);
  EXPECT_EQ(timed->Duration(), 20'000);

  timed->SetDurationBaseValue(3'000);  // recomputed with the other ability's factor
  EXPECT_EQ(timed->Duration(), 6'000);
  EXPECT_EQ(timed->DurationBaseValue(), 3'000);

  // The duration falls back to the base set last, 3,000, not to the 10,000 it was built with.
  lengthen->Unapply();
  EXPECT_EQ(timed->Duration(), 3'000);
}

TEST_F(AbilityTest, EffectsOnAnAttributeTheAbilityChangesJoinItAndReachItsTarget) {
  const auto skill = Boost(0, 2.0);
  skill->Apply(node_);
  const auto extra = Multiply("Speed", 1.5, "Outfit");
  // Only the Speed effect joins, since the ability does not change Unrelated. The tags differ, so
  // the factors multiply: 100 x 2 x 1.5 = 300. Under one tag they would add up to 3.5.
  skill->ApplyEffects({extra, Multiply("Unrelated", 5.0)});
  EXPECT_EQ(skill->effects.size(), 2u);
  EXPECT_EQ(node_->Speed(), 300);

  skill->RemoveEffects({extra});
  EXPECT_EQ(skill->effects.size(), 1u);
  EXPECT_EQ(node_->Speed(), 200);
}

TEST_F(AbilityTest, DurationBeyond64BitsOverflows) {
  const auto ability = Boost(0);
  // Writing the current value directly puts it beyond int64_t, and Duration throws instead of
  // cutting it down.
  ability->Attributes()->Item(AttributeKeys::ABILITY_DURATION)->SetCurrentValue(BigInteger::Pow(2, 70));
  EXPECT_THROW(ability->Duration(), Velmora::Platform::OverflowException);
}

TEST_F(AbilityTest, CopyFromTakesTheBaseDurationAndTheEffects) {
  const auto source = Boost(5'000, 3.0);
  const auto copy = Boost(1'000, 2.0);
  copy->CopyFrom(*source);
  EXPECT_EQ(copy->DurationBaseValue(), 5'000);
  EXPECT_EQ(copy->Duration(), 5'000);
  EXPECT_EQ(copy->effects, source->effects);
}

// An ability without effects sorts first. The lower effect value comes next, and duration only
// breaks ties, so the 500 with factor 3.0 ends up behind the 900 with factor 2.0.
TEST(AttributeEffectAbilityComparer, ByFirstEffectValueThenDuration) {
  std::vector<std::shared_ptr<AttributeEffectAbility>> abilities{
      Boost(500, 3.0), Boost(900, 2.0), Boost(100, 2.0), std::make_shared<AttributeEffectAbility>()};
  std::sort(abilities.begin(), abilities.end(), AttributeEffectAbility::Comparer{});
  EXPECT_TRUE(abilities[0]->effects.empty());
  EXPECT_EQ(abilities[1]->Duration(), 100);
  EXPECT_EQ(abilities[2]->Duration(), 900);
  EXPECT_EQ(abilities[3]->Duration(), 500);
}

}  // namespace
}  // namespace Velmora::Mintwell

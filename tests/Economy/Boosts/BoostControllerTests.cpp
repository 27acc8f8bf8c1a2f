/*
 * Covers how boosts and other abilities are attached to the nodes of a stage, extended, counted
 * down and taken off again. Abilities arrive either through UseBoost, which spends an inventory
 * item and reaches every stage, or through ApplyAbility with a source, a heading and one target
 * node. Time passes only when a test pushes frame statistics into frames_. Results are read from
 * the list of registrations, from the sink's conversion rate and from the announcements collected
 * by the fixture.
 */
#include <gtest/gtest.h>

#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::BigInteger;
// Fixed-point one for attribute values: a rate of kScale is unboosted and 2 * kScale is doubled.
constexpr int64_t kScale = NumberUtil::SCALE;

// Builds an ability that multiplies the conversion rate by value / kScale. The ability and its
// effect share the tag, which decides whether a later ability extends this one. A duration of 0
// makes it permanent.
std::shared_ptr<AttributeEffectAbilityAsset> IncomeAsset(std::string tag, int64_t duration, int64_t value) {
  auto effect = std::make_shared<AttributeEffectAsset>();
  effect->tag = tag;
  effect->attribute = AttributeKeys::CONVERSION_RATE;
  auto asset = std::make_shared<AttributeEffectAbilityAsset>();
  asset->tag = tag;
  asset->durations = {duration};
  asset->leveledEffects.push_back(
      {effect, std::make_shared<LevelTable>(LevelTable::FromValues({BigInteger(value)}))});
  return asset;
}

// The asset above has one duration and one table value, so index 0 is the only level there is.
std::shared_ptr<AttributeEffectAbility> Income(const std::string& tag, int64_t duration, int64_t value) {
  return IncomeAsset(tag, duration, value)->MakeAbility(0);
}

// Two unlocked stages, each with a bare sink as its root, and boosts in the design data.
class BoostControllerTest : public ::testing::Test {
 protected:
  BoostControllerTest() {
    inventory_->Initialize();
    auto boosts = std::make_shared<DataAsset<Boost>>();
    for (auto [id, tag] : {std::pair{"boost_x2", "Boost"}, std::pair{"boost_untagged", ""}}) {
      auto boost = std::make_shared<Boost>();
      boost->SetName(id);
      // Both boosts are equal in length and strength, so any difference between them in the tests
      // comes from the tag.
      boost->ability = IncomeAsset(tag, 600'000, 2 * kScale);
      boosts->data.push_back(boost);
    }
    // Called once the list is complete, because the boosts were pushed straight into its data.
    boosts->Initialize();
    data_->SetBoostData(boosts);
    for (const char* id : {"stage1", "stage2"}) {
      simulations_->CreateSimulation(id, false);
      auto sink = std::make_shared<WarehouseSinkNode>();
      // Gives the sink an unboosted rate to start from, so that Rate reads as a clear multiple of
      // kScale.
      sink->SetAttributes(MakeAttributeSet({{AttributeKeys::CONVERSION_RATE, kScale}}));
      simulations_->GetSimulation(id)->RegisterRootNode(sink);
    }
    // The callbacks write into members of this fixture. The subscription handles are declared
    // after those vectors and are therefore destroyed before them.
    applied_ = boosts_.ObserveApplyAbility().Subscribe(
        [this](const AbilityData& d) { announcedApply_.push_back(d); });
    unapplied_ = boosts_.ObserveUnapplyAbility().Subscribe(
        [this](const AbilityData& d) { announcedUnapply_.push_back(d); });
  }

  // The sink is the only root node registered for a stage, so the first registration is the right
  // one.
  std::shared_ptr<BaseNode> Sink(const std::string& stage) {
    return std::dynamic_pointer_cast<BaseNode>(simulations_->GetSimulation(stage)->Registrations().front());
  }
  BigInteger Rate(const std::string& stage) {
    return Sink(stage)->Attributes()->Item(AttributeKeys::CONVERSION_RATE)->CurrentValue();
  }

  Velmora::Platform::GameLoop loop_;
  std::shared_ptr<SimulationControllerImpl> simulations_ = std::make_shared<SimulationControllerImpl>(
      std::make_shared<SimulationFactory>(std::make_shared<DefaultSimulationTimeProvider>(loop_), loop_));
  std::shared_ptr<InventoryManager> inventory_ = std::make_shared<InventoryManager>();
  std::shared_ptr<Velmora::Platform::AssetStore> store_ =
      std::make_shared<Velmora::Platform::AssetStore>(VELMORA_TEST_DIR);
  std::shared_ptr<DataManager> data_ = std::make_shared<DataManager>(store_);
  Velmora::Platform::Subject<FrameStats> frames_;
  // Built before the constructor body fills data_, so the boosts have to be looked up when they
  // are used, not when the controller is created.
  BoostController boosts_{frames_.AsObservable(), inventory_, data_, simulations_};
  std::vector<AbilityData> announcedApply_, announcedUnapply_;
  Velmora::Platform::Disposable applied_, unapplied_;
};

TEST_F(BoostControllerTest, UsingATaggedBoostTwiceExtendsTheRunningOneOnEveryStage) {
  inventory_->BoostInventory()->SetItem("boost_x2", 3);
  ASSERT_TRUE(boosts_.UseBoost("boost_x2"));
  ASSERT_TRUE(boosts_.UseBoost("boost_x2"));

  EXPECT_EQ(inventory_->BoostInventory()->Item("boost_x2"), 1);
  // One registration for each stage, not for each use: the second use lengthens the two that are
  // there, and no further application is announced.
  ASSERT_EQ(boosts_.GetAllAbilities().size(), 2u);
  EXPECT_EQ(announcedApply_.size(), 2u);
  for (const char* stage : {"stage1", "stage2"}) {
    const auto onStage = boosts_.GetAbility("Boost", Sink(stage));
    ASSERT_EQ(onStage.size(), 1u) << stage;
    // 600,000 + 600,000, while the rate below stays at x2 instead of reaching x4.
    EXPECT_EQ(onStage[0]->RemainingTime(), 1'200'000) << stage;
    EXPECT_EQ(Rate(stage), BigInteger(2 * kScale)) << stage;
  }
}

TEST_F(BoostControllerTest, UntaggedBoostsNeverExtendAndTheirEqualEffectsCountOnce) {
  inventory_->BoostInventory()->SetItem("boost_untagged", 2);
  boosts_.UseBoost("boost_untagged");
  boosts_.UseBoost("boost_untagged");
  // The lookup goes by source, which UseBoost sets to "Boost" whatever the ability's tag is. Both
  // uses are therefore found as separate registrations.
  EXPECT_EQ(boosts_.GetAbility("Boost", Sink("stage1")).size(), 2u);
  // Two equal effects are active, yet the rate is x2 and not x4.
  EXPECT_EQ(Rate("stage1"), BigInteger(2 * kScale));
}

TEST_F(BoostControllerTest, UseBoostRefusesWhatIsNotOwnedAndFailsOnUnknownDesignIds) {
  // An entry with count 0 and an id that was never in the inventory are both refused in the same
  // way, without an exception.
  inventory_->BoostInventory()->SetItem("boost_x2", 0);
  EXPECT_FALSE(boosts_.UseBoost("boost_x2"));
  EXPECT_FALSE(boosts_.UseBoost("never_owned"));
  EXPECT_EQ(inventory_->BoostInventory()->Item("boost_x2"), 0);
  EXPECT_TRUE(boosts_.GetAllAbilities().empty());

  inventory_->BoostInventory()->SetItem("boost_gone", 1);
  EXPECT_THROW(boosts_.UseBoost("boost_gone"), Velmora::Platform::KeyNotFoundException);
  // The item is spent before the design data is consulted, so the count is 0 even though the call
  // throws.
  EXPECT_EQ(inventory_->BoostInventory()->Item("boost_gone"), 0);
}

TEST_F(BoostControllerTest, PermanentAbilitiesRegisterBesideEqualTagsAndNeverRunOut) {
  boosts_.ApplyAbility("research_a", "Research", Income("Boost", 0, 3 * kScale), Sink("stage1"));
  // Same tag as the first but also permanent, so it is registered beside it and doesn't extend it.
  boosts_.ApplyAbility("research_b", "Research", Income("Boost", 0, 4 * kScale), Sink("stage1"));
  // Tagged "Timed" because a timed ability tagged "Boost" would match both registrations above and
  // be refused.
  boosts_.ApplyAbility("Boost", "Boost", Income("Timed", 600'000, 2 * kScale), Sink("stage1"));
  EXPECT_EQ(boosts_.GetAllAbilities().size(), 3u);

  // Far longer than the 600,000 of the timed ability. Only that one disappears; the permanent ones
  // have no time to run out.
  frames_.OnNext(FrameStats(1, 10'000'000, 10'000'000));
  EXPECT_EQ(boosts_.GetAllAbilities().size(), 2u);
  EXPECT_TRUE(boosts_.GetAbility("Boost").empty());
}

TEST_F(BoostControllerTest, TimedAbilityMeetingAPermanentOneOfItsTagExtendsIt) {
  // Kept in a variable, because the extension is applied to this very object and is checked on it
  // below.
  const auto permanent = Income("Boost", 0, 3 * kScale);
  boosts_.ApplyAbility("research_a", "Research", permanent, Sink("stage1"));
  boosts_.ApplyAbility("Boost", "Boost", Income("Boost", 600'000, 2 * kScale), Sink("stage1"));
  EXPECT_EQ(boosts_.GetAllAbilities().size(), 1u);
  // The permanent ability starts at 0 and receives the newcomer's whole duration. The newcomer
  // itself is not registered.
  EXPECT_EQ(permanent->RemainingTime(), 600'000);
}

TEST_F(BoostControllerTest, TwoMatchingRegistrationsAreRefused) {
  boosts_.ApplyAbility("a", "Research", Income("Boost", 0, 3 * kScale), Sink("stage1"));
  boosts_.ApplyAbility("b", "Research", Income("Boost", 0, 4 * kScale), Sink("stage1"));
  // The timed ability could extend either of the two, and the controller throws instead of picking
  // one.
  EXPECT_THROW(boosts_.ApplyAbility("Boost", "Boost", Income("Boost", 600'000, 2 * kScale), Sink("stage1")),
               Velmora::Platform::InvalidOperationException);
}

TEST_F(BoostControllerTest, RunningOutTakesTheEffectsOffAndAnnouncesIt) {
  boosts_.ApplyAbility("Boost", "Boost", Income("Boost", 600, 2 * kScale), Sink("stage1"));
  // The frame of 1000 is longer than the 600 left, so the ability ends partway through it and is
  // removed once, with a single announcement.
  frames_.OnNext(FrameStats(1, 1000, 1000));
  EXPECT_TRUE(boosts_.GetAllAbilities().empty());
  EXPECT_EQ(Rate("stage1"), BigInteger(kScale));
  ASSERT_EQ(announcedUnapply_.size(), 1u);
  EXPECT_EQ(announcedUnapply_[0].source, "Boost");
}

TEST_F(BoostControllerTest, UnapplyBySourceTakesOnlyThatSource) {
  boosts_.ApplyAbility("prestige_stage1", "Prestige", Income("P", 0, 3 * kScale), Sink("stage1"));
  boosts_.ApplyAbility("research_x", "Research", Income("R", 0, 2 * kScale), Sink("stage1"));
  // A source without registrations is ignored: nothing is removed, announced or thrown.
  boosts_.UnapplyAbility("nothing_here");
  EXPECT_EQ(boosts_.GetAllAbilities().size(), 2u);
  EXPECT_TRUE(announcedUnapply_.empty());
  boosts_.UnapplyAbility("prestige_stage1");
  EXPECT_EQ(boosts_.GetAllAbilities().size(), 1u);
  // With the x3 from the prestige source gone, only the x2 from research is left.
  EXPECT_EQ(Rate("stage1"), BigInteger(2 * kScale));
}

TEST_F(BoostControllerTest, IncomeInformationMultipliesTagGroupsWithinEachHeading) {
  auto mixed = Income("Boost", 0, 11 * kScale / 10);
  mixed->effects.push_back(AttributeEffect::Create("Boost", AttributeKeys::CONVERSION_RATE,
                                                   AttributeEffectOperation::Multiply,
                                                   BigInteger(12 * kScale / 10)));
  // A second tag inside the same ability, which makes it fall into two groups when the income is
  // summed up.
  mixed->effects.push_back(AttributeEffect::Create(
      "Other", AttributeKeys::CONVERSION_RATE, AttributeEffectOperation::Multiply, BigInteger(2 * kScale)));
  boosts_.ApplyAbility("Boost", "Boost", mixed, Sink("stage1"));
  boosts_.ApplyAbility("research_x", "Research", Income("R", 0, 3 * kScale), Sink("stage1"));
  // Same tag and heading but on the other stage, so it must not enter the figures for stage1.
  boosts_.ApplyAbility("research_y", "Research", Income("R", 0, 3 * kScale), Sink("stage2"));

  const auto info = boosts_.GetIncomeBoostInformation("stage1");
  ASSERT_EQ(info.Keys(), (std::vector<std::string>{"Boost", "Research"}));
  // Values of one tag are added and the groups are then multiplied: (1.1 + 1.2) * 2 = 4.6.
  EXPECT_FLOAT_EQ(info.At("Boost"), 4.6f);
  // Counts research_x alone; adding the x3 on stage2 to the same tag group would give 6.
  EXPECT_FLOAT_EQ(info.At("Research"), 3.0f);
  EXPECT_EQ(boosts_.GetIncomeBoostInformation("no_such_stage").Count(), 0u);
}

TEST_F(BoostControllerTest, IncomeInformationRefusesEffectsThatDoNotMultiply) {
  // Only a restored registration can carry such an effect: applying it fails in the node's set.
  auto adding = Income("R", 0, 3 * kScale);
  adding->effects.push_back(
      AttributeEffect::Create("R", AttributeKeys::RATE, AttributeEffectOperation::Add, BigInteger(1)));
  // Applying an ability is what normally ties it to a node. That step is bypassed here, so the
  // target is set by hand for the ability to be found under stage1.
  adding->SetTarget(Sink("stage1"));
  // Puts the registration in place without running its effects, so the additive one survives until
  // the income is requested.
  boosts_.SetAbilityData({AbilityData{adding, "research_x", "Research"}});
  EXPECT_THROW(boosts_.GetIncomeBoostInformation("stage1"), Velmora::Platform::NotImplementedException);
}

}  // namespace
}  // namespace Velmora::Mintwell

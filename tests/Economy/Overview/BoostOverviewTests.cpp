/*
 * Checks how a stage's income boosts become display rows and one combined multiplier, once for
 * active play and once for idle play. One parameterized test applies a case's boosts to stage1,
 * puts a sevenfold decoy on stage2, starts the ad boost if the case asks for it, then ticks the
 * overview and compares the published value with the case. The subscription is made after the
 * boosts are in place, so the tick is the one change it should see. Multipliers go in as integers
 * scaled by SCALE and come out as floats.
 */
#include <gtest/gtest.h>

#include "../MetaModel.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {
namespace {

using Op = BoostOverview::Operator;
using Row = BoostOverview::BoostTuple;
using Income = BoostOverview::IncomeTuple;
// Fixed-point one: a multiplier of 1.0 is stored as S, so 7 * S means sevenfold.
constexpr int64_t S = NumberUtil::SCALE;

// Tags other than "prestige", "research" and "idle_cash" are the id: timed abilities of one tag
// on one receiver would lengthen each other instead of standing as two.
struct Boost {
  const char* id;
  const char* tag;
  int64_t duration;  // 0: permanent
  int64_t remaining;
  int64_t tenths;  // multiplier x 10
};

// Rows are written as operator, boost id, multiplier and remaining time. A permanent boost's row
// has time -1, while an income with no timed boost behind it has time 0.
struct OverviewCase {
  const char* name;
  std::vector<Boost> boosts;
  int64_t adRemaining;  // 0: no ad boost running
  std::vector<Row> boostList;
  std::vector<Row> idleBoostList;
  Income income;
  Income idleIncome;
};

class BoostOverviewTest : public ::testing::TestWithParam<OverviewCase> {};

TEST_P(BoostOverviewTest, RowsReadAsASumMultipliedByTheAdBoost) {
  const OverviewCase& c = GetParam();
  Testing::MetaModel m;
  const SimulationPtr simulation = m.Unlock("stage1");
  m.Unlock("stage2");
  // The boosts go on the simulation's first registration, seen through the receiver interface that
  // abilities are applied to.
  const auto sink =
      std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(simulation->Registrations().front());
  for (const Boost& b : c.boosts) {
    // S / 10 is one tenth in fixed point, so 15 tenths become 1.5 * S without leaving integers.
    auto ability = std::make_shared<AttributeEffectAbility>(
        b.id, b.duration, b.tag,
        AttributeEffects{AttributeEffect::Create(b.id, AttributeKeys::CONVERSION_RATE,
                                                 AttributeEffectOperation::Multiply, b.tenths * (S / 10))});
    m.boosts->ApplyAbility(b.id, "Boost", ability, sink);
    // Set after applying, so that a case can show a boost partway through, such as x2 with 50'000
    // left of 90'000.
    ability->SetRemainingTime(b.remaining);
  }
  // Another stage's boost never shows.
  m.boosts->ApplyAbility(
      "other", "Boost",
      std::make_shared<AttributeEffectAbility>(
          "other", 0, "Boost",
          AttributeEffects{AttributeEffect::Create("other", AttributeKeys::CONVERSION_RATE,
                                                   AttributeEffectOperation::Multiply, 7 * S)}),
      std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(m.Factory("stage2").RootNode()));
  // Copies, because the parameter is const and the ad rows still need their real id.
  std::vector<Row> boostList = c.boostList, idleBoostList = c.idleBoostList;
  // With no ad running, the overview reports multiplier 0 and time 0 for the ad, not a neutral 1.
  Income adBoost(0, 0);
  if (c.adRemaining > 0) {
    m.adBoost->Apply(*simulation);
    const auto& ad = m.adBoost->Item("stage1");
    ad->SetRemainingTime(c.adRemaining);
    adBoost = Income(2.0f, c.adRemaining);
    // The cases write "ad" because the ability's id is known only once the boost runs. Without
    // this swap the row comparison would fail on the id alone.
    for (auto* list : {&boostList, &idleBoostList}) {
      for (Row& row : *list)
        if (row.boostId == "ad") row.boostId = ad->Id();
    }
  }
  int published = 0;
  auto watching = m.overview->Overview().Subscribe([&](const BoostOverview::OverviewTuple&) { ++published; });

  m.overview->Tick();

  const BoostOverview::OverviewTuple& got = m.overview->Overview().Value();
  EXPECT_EQ(published, 2) << "the current value on subscribing, then the tick's";
  // Comparing floats exactly works here because the values, such as 1.5 + 2.0 = 3.5, have exact
  // binary forms.
  EXPECT_EQ(got.boostList, boostList);
  EXPECT_EQ(got.idleBoostList, idleBoostList);
  EXPECT_EQ(got.income, c.income);
  EXPECT_EQ(got.idleIncome, c.idleIncome);
  EXPECT_EQ(got.adBoost, adBoost);
}

// Boosts add up, then the ad multiplies the sum: (2 + 3) * 2 = 10. The income's time is the
// shortest one among the timed boosts and the ad, so 60'000, 70'000 and 90'000 give 60'000, and a
// permanent boost is left out of that minimum. The Equality row appears once two boosts are
// summed; a single boost with an ad goes straight to the Multiplication row. A sum of 0 is read as
// 1, so the income is not wiped out.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoostOverviewTest,
    ::testing::Values(
        OverviewCase{"Nothing", {}, 0, {}, {}, {1.0f, 0}, {1.0f, 0}},
        OverviewCase{"OneTimedBoost",
                     {{"x3", "x3", 60'000, 60'000, 30}},
                     0,
                     {{Op::None, "x3", 3.0f, 60'000}},
                     {{Op::None, "x3", 3.0f, 60'000}},
                     {3.0f, 60'000},
                     {3.0f, 60'000}},
        OverviewCase{
            "PrestigeAndResearchAreNoRows",
            {{"p", "prestige", 0, 0, 20}, {"r", "research", 0, 0, 30}, {"x2", "x2", 90'000, 50'000, 20}},
            0,
            {{Op::None, "x2", 2.0f, 50'000}},
            {{Op::None, "x2", 2.0f, 50'000}},
            {2.0f, 50'000},
            {2.0f, 50'000}},
        OverviewCase{"IdleCashCountsOnlyWhenIdle",
                     {{"x2", "x2", 90'000, 80'000, 20}, {"idle", "idle_cash", 60'000, 20'000, 15}},
                     0,
                     {{Op::None, "x2", 2.0f, 80'000}},
                     {{Op::None, "idle", 1.5f, 20'000},
                      {Op::Addition, "x2", 2.0f, 80'000},
                      {Op::Equality, "", 3.5f, 0}},
                     {2.0f, 80'000},
                     {3.5f, 20'000}},
        OverviewCase{"PermanentBoostShowsNoTime",
                     {{"forever", "forever", 0, 0, 20}, {"x3", "x3", 90'000, 40'000, 30}},
                     0,
                     {{Op::None, "forever", 2.0f, -1},
                      {Op::Addition, "x3", 3.0f, 40'000},
                      {Op::Equality, "", 5.0f, 0}},
                     {{Op::None, "forever", 2.0f, -1},
                      {Op::Addition, "x3", 3.0f, 40'000},
                      {Op::Equality, "", 5.0f, 0}},
                     {5.0f, 40'000},
                     {5.0f, 40'000}},
        OverviewCase{"AdBoostMultipliesOneBoost",
                     {{"x2", "x2", 90'000, 60'000, 20}},
                     30'000,
                     {{Op::None, "x2", 2.0f, 60'000}, {Op::Multiplication, "ad", 2.0f, 30'000}},
                     {{Op::None, "x2", 2.0f, 60'000}, {Op::Multiplication, "ad", 2.0f, 30'000}},
                     {4.0f, 30'000},
                     {4.0f, 30'000}},
        OverviewCase{"AdBoostMultipliesTheSum",
                     {{"x2", "x2", 90'000, 60'000, 20}, {"x3", "x3", 90'000, 70'000, 30}},
                     90'000,
                     {{Op::None, "x2", 2.0f, 60'000},
                      {Op::Addition, "x3", 3.0f, 70'000},
                      {Op::Equality, "", 5.0f, 0},
                      {Op::Multiplication, "ad", 2.0f, 90'000}},
                     {{Op::None, "x2", 2.0f, 60'000},
                      {Op::Addition, "x3", 3.0f, 70'000},
                      {Op::Equality, "", 5.0f, 0},
                      {Op::Multiplication, "ad", 2.0f, 90'000}},
                     {10.0f, 60'000},
                     {10.0f, 60'000}},
        OverviewCase{"AnEmptySumCountsAsOne",
                     {{"zero", "zero", 0, 0, 0}},
                     0,
                     {{Op::None, "zero", 0.0f, -1}},
                     {{Op::None, "zero", 0.0f, -1}},
                     {1.0f, 0},
                     {1.0f, 0}}),
    [](const ::testing::TestParamInfo<OverviewCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Mintwell

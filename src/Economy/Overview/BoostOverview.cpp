/*
 * Each tick rebuilds the boost summary for the current stage from scratch and publishes it.
 * Registry boosts are added up into two parallel results, income and idle income, and idle-cash
 * boosts enter only the idle one. The ad boost then multiplies both, and its row follows the
 * totals so that each list reads from left to right as a calculation.
 */
#include "Economy/Overview/BoostOverview.h"

#include <algorithm>

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Overview/ICurrentStageProvider.h"
#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {

namespace {

constexpr const char* kPrestigeTag = "prestige";
constexpr const char* kResearchTag = "research";
constexpr const char* kIdleCashTag = "idle_cash";

// The sooner of two end times, where a value below 1 means none yet.
void KeepSooner(int64_t& current, int64_t remaining) {
  current = current < 1 ? remaining : std::min(remaining, current);
}

// The first row of a list has nothing before it to combine with, so it gets no sign.
BoostOverview::Operator SignFor(const std::vector<BoostOverview::BoostTuple>& list,
                                BoostOverview::Operator sign) {
  return list.empty() ? BoostOverview::Operator::None : sign;
}

}  // namespace

BoostOverview::BoostOverview(std::shared_ptr<const AdBoostController> adBoostController,
                             std::shared_ptr<const BoostController> boostController,
                             std::shared_ptr<const ICurrentStageProvider> playerSaveDataManager)
    : adBoostController_(std::move(adBoostController)),
      boostController_(std::move(boostController)),
      playerSaveDataManager_(std::move(playerSaveDataManager)) {}

void BoostOverview::Tick() {
  using Velmora::Platform::BigInteger;
  const std::string stage = playerSaveDataManager_->CurrentStageId();
  BigInteger incomeSum, idleSum;
  int64_t incomeRemaining = 0, idleRemaining = 0;
  std::vector<BoostTuple> boostList, idleBoostList;

  std::vector<std::shared_ptr<AttributeEffectAbility>> abilities;
  for (const AbilityPtr& ability : boostController_->GetIncomeAbilitiesOfStage(stage))
    if (auto attribute = std::dynamic_pointer_cast<AttributeEffectAbility>(ability))
      abilities.push_back(attribute);
  // A stable sort keeps boosts that compare equal in registry order, so their rows do not swap
  // places between ticks.
  std::stable_sort(abilities.begin(), abilities.end(), AttributeEffectAbility::Comparer{});

  for (const auto& ability : abilities) {
    // Prestige and research boosts count in neither the rows nor the sums.
    if (ability->Tag() == kPrestigeTag || ability->Tag() == kResearchTag) continue;
    const int64_t r = ability->RemainingTime();
    // Only running time counts; a zero or negative value would otherwise replace the current one
    // as the smaller.
    if (r > 0) KeepSooner(idleRemaining, r);
    BigInteger value;
    // The first effect present gives the row's value; with none the value stays zero.
    for (const auto& effect : ability->effects) {
      if (!effect) continue;
      value = effect->Value();
      break;
    }
    BoostTuple row(SignFor(idleBoostList, Operator::Addition), ability->Id(),
                   NumberUtil::ToMultiplierValue(value), ability->Duration() > 0 ? r : -1);
    idleSum += value;
    idleBoostList.push_back(row);
    // From here on only the income side is filled, which idle-cash boosts must not reach.
    if (ability->Tag() == kIdleCashTag) continue;
    if (r > 0) KeepSooner(incomeRemaining, r);
    incomeSum += value;
    // The sign is worked out again for this list. If an idle-cash boost came first, this row has a
    // plus in the idle list but opens the income list without a sign.
    row.op = SignFor(boostList, Operator::Addition);
    boostList.push_back(std::move(row));
  }
  // A single row is its own total. The sum is converted as a whole, instead of adding up
  // multipliers already converted to float.
  if (boostList.size() >= 2)
    boostList.emplace_back(Operator::Equality, "", NumberUtil::ToMultiplierValue(incomeSum), 0);
  if (idleBoostList.size() >= 2)
    idleBoostList.emplace_back(Operator::Equality, "", NumberUtil::ToMultiplierValue(idleSum), 0);

  // With no boosts the multiplier is a neutral 1, so the ad boost can still multiply it.
  float incomeMultiplier = incomeSum > 0 ? NumberUtil::ToMultiplierValue(incomeSum) : 1.0f;
  float idleMultiplier = idleSum > 0 ? NumberUtil::ToMultiplierValue(idleSum) : 1.0f;

  IncomeTuple adBoost(0, 0);
  std::shared_ptr<AttributeEffectAbility> ad;
  if (adBoostController_->TryGetValue(stage, ad) && ad && ad->Active()) {
    const float v = adBoostController_->BoostValue();
    const int64_t t = ad->RemainingTime();
    KeepSooner(incomeRemaining, t);
    KeepSooner(idleRemaining, t);
    adBoost = IncomeTuple(v, t);
    // Added after the total row, so that row shows the sum before the ad. If the sum converts to 3
    // and the ad gives 2, the list shows 3 and then times 2, and the overall multiplier is 6.
    boostList.emplace_back(SignFor(boostList, Operator::Multiplication), ad->Id(), v, t);
    idleBoostList.emplace_back(SignFor(idleBoostList, Operator::Multiplication), ad->Id(), v, t);
    incomeMultiplier *= v;
    idleMultiplier *= v;
  }

  // Notifies subscribers even when the summary equals the last one.
  overview_.SetValueAndForceNotify(OverviewTuple(IncomeTuple(incomeMultiplier, incomeRemaining),
                                                 IncomeTuple(idleMultiplier, idleRemaining), adBoost,
                                                 std::move(boostList), std::move(idleBoostList)));
}

}  // namespace Velmora::Mintwell

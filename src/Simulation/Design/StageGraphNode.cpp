/*
 * Answers price and output questions about one machine from its design tables, without touching a
 * live node. The price methods read a level table and scale the result by the caller's multiplier,
 * and a missing table mostly means a zero price. The attribute preview combines one level's
 * ability with the link weights to the parent and a child, then derives the rate from them. Both
 * links must therefore be in place before a preview is asked for.
 */
#include <algorithm>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Design/Graphs.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {

using Velmora::Platform::InvalidOperationException;

namespace {

// Extra precision for the integer divisions in GetAttributes; it is computed once, on first use.
const BigInteger& FixedSquare() {
  static const BigInteger value = BigInteger::Pow(BigInteger(NumberUtil::SCALE), 2);
  return value;
}

// For attributes the rate formula cannot do without; the optional worker count goes through
// TryGetValue instead.
const BigInteger& Required(const StageGraphNode::AttributePreview& attributes, const std::string& key) {
  return attributes.At(key);
}

}  // namespace

BigInteger StageGraphNode::GetUnlockCostSuperCash(float multiplier) const {
  if (!unlockCostSuperCash) return 0;
  return NumberUtil::Scale(unlockCostSuperCash->Item(index), multiplier);
}

// Going from 3 to 5 adds entries 4 and 5. Levels past the table's end add nothing, and `to` not
// above `from` gives zero.
BigInteger StageGraphNode::GetUpgradeSuperCashReward(int32_t from, int32_t to, bool firstTime) const {
  const auto& table = firstTime ? upgradeRewardFirst : upgradeRewardRepeat;
  BigInteger sum;
  if (!table) return sum;
  for (int32_t k = from + 1; k <= to && k < table->Count(); ++k) sum += table->Item(k);
  return sum;
}

std::pair<BigInteger, BigInteger> StageGraphNode::GetUpgradeCost(int32_t from, int32_t to,
                                                                 float multiplier) const {
  if (!upgradeCosts) return {0, 0};
  BigInteger raw = upgradeCosts->GetSum(from, std::min(to, upgradeCosts->Count()));
  // The multiplier is applied once to the whole sum, and before `raw` is moved out below.
  BigInteger scaled = NumberUtil::Scale(raw, multiplier);
  return {std::move(raw), std::move(scaled)};
}

BigInteger StageGraphNode::GetManagerHireCost(int32_t hiredCount, float multiplier) const {
  if (!managerHireCosts) return 0;
  // With five entries, no hires reads entry 1 and three hires read entry 4; further hires keep
  // paying that last entry.
  const int32_t at = std::min(hiredCount + 1, managerHireCosts->Count() - 1);
  return NumberUtil::Scale(managerHireCosts->Item(at), multiplier);
}

std::optional<StageGraphNode::AttributePreview> StageGraphNode::GetAttributes(int32_t level,
                                                                              int32_t childCount,
                                                                              float multiplier) const {
  if (!attributes || level >= attributes->Count()) return std::nullopt;
  const auto ability = attributes->MakeAbility(level);
  AttributePreview result;
  for (const auto& effect : ability->effects)
    if (effect) result.Add(effect->Attribute(), effect->Value());

  if (!parentLink)
    throw InvalidOperationException("Machine '" + Name() +
                                    "' has no parent link to measure its output distance");
  const float dOut = parentLink->weight;
  float dIn = 0;
  // A positive count measures to that child, counted from one, so 2 reads childLinks[1]; zero or
  // less measures to the last child.
  if (childCount >= 1) {
    if (static_cast<size_t>(childCount) > childLinks.size())
      throw Velmora::Platform::ArgumentOutOfRangeException("Machine '" + Name() + "' has fewer than " +
                                                           std::to_string(childCount) + " child links");
    dIn = childLinks[childCount - 1]->weight;
  } else {
    if (childLinks.empty())
      throw InvalidOperationException("Machine '" + Name() +
                                      "' has no child link to measure its input distance");
    dIn = childLinks.back()->weight;
  }

  const BigInteger capacity = NumberUtil::Scale(Required(result, AttributeKeys::CAPACITY), multiplier);
  const BigInteger loading = NumberUtil::Scale(Required(result, AttributeKeys::LOADING_SPEED), multiplier);
  const BigInteger movement = Required(result, AttributeKeys::MOVEMENT_SPEED);
  const BigInteger unloading =
      NumberUtil::Scale(Required(result, AttributeKeys::UNLOADING_SPEED), multiplier);

  // Load and travel both carry the squared scale, which cancels in the final division, so short
  // phases keep their fractions. Capacity 100, both loading speeds 50, movement 2 and distances
  // adding up to 6 give 6 + 2 + 2 = 10 per cycle and a rate of 10.
  const BigInteger load = capacity * FixedSquare();
  BigInteger cycle;
  if (movement > 0) cycle = NumberUtil::Scale(2 * FixedSquare(), dOut + dIn) / movement;
  if (loading > 0) cycle += load / loading;
  if (unloading > 0) cycle += load / unloading;
  // A phase with no positive speed is left out of the cycle; with no phase left the rate is -1,
  // before the worker factor.
  BigInteger rate = cycle > 0 ? load / cycle : BigInteger(-1);
  if (const auto* workers = result.TryGetValue(AttributeKeys::WORKER_COUNT)) rate *= *workers;
  result.Add(AttributeKeys::RATE, std::move(rate));
  return result;
}

std::pair<int32_t, BigInteger> StageGraphNode::GetMaxUpgrade(int32_t level, const BigInteger& value,
                                                             float costReductionMultiplier) const {
  if (!upgradeCosts)
    throw InvalidOperationException("Machine '" + Name() + "' has no upgrade costs to search");
  auto [reached, scaled] = upgradeCosts->QueryMaxSum(level, GetMaxLevel(), value, costReductionMultiplier);
  // Entry k prices the step from level k to k + 1, so a last paid entry of 11 means level 12.
  return {reached + 1, std::move(scaled)};
}

int32_t StageGraphNode::GetMaxLevel() const {
  if (type == "Warehouse" || type == "WarehouseComposite" || type == "ElevatorStorage" || type == "Elevator")
    return 2400;
  if (type == "WorkerComposite" || type == "WorkerStorage") return 800;
  return 1;
}

}  // namespace Velmora::Mintwell

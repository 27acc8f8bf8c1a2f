#pragma once
// The design data of one machine of a stage: its kind, barrier, price tables and level ability.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Numbers/BigInteger.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Data/LevelTable.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"
#include "Simulation/Design/Barrier.h"
#include "Simulation/Design/BaseGraph.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;
using LevelTablePtr = std::shared_ptr<const LevelTable>;

class StageGraphNode;
class StageGraphLink : public BaseGraphLink<StageGraphNode, StageGraphLink> {};

// The design data of one machine of a stage.
class StageGraphNode : public BaseGraphNode<StageGraphLink, StageGraphNode> {
 public:
  using AttributePreview = Velmora::Platform::OrderedDictionary<std::string, BigInteger>;

  const std::string& Type() const { return type; }
  const Mintwell::Barrier& Barrier() const { return barrier; }
  const LevelTablePtr& UpgradeCosts() const { return upgradeCosts; }
  const LevelTablePtr& ManagerHireCosts() const { return managerHireCosts; }
  const LevelTablePtr& UnlockCostSuperCash() const { return unlockCostSuperCash; }
  const std::shared_ptr<AttributeEffectAbilityAsset>& Attributes() const { return attributes; }
  int32_t Index() const { return index; }
  const LevelTablePtr& UpgradeRewardFirst() const { return upgradeRewardFirst; }
  const LevelTablePtr& UpgradeRewardRepeat() const { return upgradeRewardRepeat; }

  // Zero without a table; otherwise the entry at `index`, scaled.
  BigInteger GetUnlockCostSuperCash(float multiplier) const;
  // Sum of the reward table's entries from+1..to (entry k rewards reaching level k).
  BigInteger GetUpgradeSuperCashReward(int32_t from, int32_t to, bool firstTime) const;
  // (raw, scaled) price of levels from..to-1, `to` clamped to the table; (0, 0) without one.
  std::pair<BigInteger, BigInteger> GetUpgradeCost(int32_t from, int32_t to, float multiplier) const;
  BigInteger GetManagerHireCost(int32_t hiredCount, float multiplier) const;
  // The machine's attributes at a level with the derived "BaseNode.Rate"; none when the level
  // has no attribute ability.
  std::optional<AttributePreview> GetAttributes(int32_t level, int32_t childCount, float multiplier) const;
  // (highest level affordable with `value`, its scaled price).
  std::pair<int32_t, BigInteger> GetMaxUpgrade(int32_t level, const BigInteger& value,
                                               float costReductionMultiplier) const;
  int32_t GetMaxLevel() const;

  std::string type;
  Mintwell::Barrier barrier;
  LevelTablePtr upgradeCosts;
  LevelTablePtr managerHireCosts;
  LevelTablePtr unlockCostSuperCash;
  std::shared_ptr<AttributeEffectAbilityAsset> attributes;
  int32_t index = 0;
  LevelTablePtr upgradeRewardFirst;
  LevelTablePtr upgradeRewardRepeat;
};

}  // namespace Velmora::Mintwell

#pragma once
// The four design graphs and their node payloads: the atlas of maps, a map of stages, a stage's
// machines and a research tree.
#include <cstdint>
#include <map>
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
#include "Simulation/Nodes/NodeType.h"
#include "Simulation/Numbers/BigIntegerByteArray.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;
using LevelTablePtr = std::shared_ptr<const LevelTable>;

class Map;
class Stage;
class Research;

class AtlasGraphNode;
class AtlasGraphLink : public BaseGraphLink<AtlasGraphNode, AtlasGraphLink> {};
class AtlasGraphNode : public BaseGraphNode<AtlasGraphLink, AtlasGraphNode> {
 public:
  const std::shared_ptr<Mintwell::Map>& Map() const { return map; }
  std::shared_ptr<Mintwell::Map> map;
};
class Atlas : public BaseGraph<AtlasGraphNode, AtlasGraphLink> {};

class MapGraphNode;
class MapGraphLink : public BaseGraphLink<MapGraphNode, MapGraphLink> {};
class MapGraphNode : public BaseGraphNode<MapGraphLink, MapGraphNode> {
 public:
  const std::shared_ptr<Mintwell::Stage>& Stage() const { return stage; }
  std::shared_ptr<Mintwell::Stage> stage;
};
class Map : public BaseGraph<MapGraphNode, MapGraphLink> {
 public:
  const std::string& Currency() const { return currency; }
  BigInteger UnlockCost() const { return unlockCost.ToBigInteger(); }

  std::string currency;
  BigIntegerByteArray unlockCost;
};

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
  std::pair<int32_t, BigInteger> GetMaxUpgrade(int32_t level, const BigInteger& value, float costReductionMultiplier) const;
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

class Stage : public BaseGraph<StageGraphNode, StageGraphLink> {
 public:
  const std::string& StageName() const { return stageName; }
  const std::string& Currency() const { return currency; }
  const std::string& UnlockCurrency() const { return unlockCurrency; }
  BigInteger UnlockCost() const { return unlockCost.ToBigInteger(); }
  const std::shared_ptr<AbilityAsset>& Prestige() const { return prestige; }
  const LevelTablePtr& PrestigeCost() const { return prestigeCost; }
  const std::string& IconId() const { return iconId; }
  const std::string& VisualSettingsId() const { return visualSettingsId; }

  // The stage id is the asset's name.
  void OnEnable() override {
    stageName = Name();
    BaseGraph::OnEnable();
  }

  std::string stageName;
  std::string currency;
  std::string unlockCurrency;
  BigIntegerByteArray unlockCost;
  std::shared_ptr<AbilityAsset> prestige;
  LevelTablePtr prestigeCost;
  std::string iconId;
  std::string visualSettingsId;
};

class ResearchGraphNode;
class ResearchGraphLink : public BaseGraphLink<ResearchGraphNode, ResearchGraphLink> {};
class ResearchGraphNode : public BaseGraphNode<ResearchGraphLink, ResearchGraphNode> {
 public:
  const std::string& Type() const { return type; }
  const std::string& TargetType() const { return targetType; }
  NodeType TargetManagerType() const { return targetManagerType; }
  const std::shared_ptr<Mintwell::Map>& TargetMap() const { return targetMap; }
  const std::shared_ptr<Mintwell::Stage>& TargetStage() const { return targetStage; }
  const std::string& TargetNodeType() const { return targetNodeType; }
  const std::string& Currency() const { return currency; }
  const LevelTablePtr& UpgradeCosts() const { return upgradeCosts; }
  const std::shared_ptr<AbilityAsset>& Ability() const { return ability; }
  const std::string& Desc() const { return desc; }

  std::string type;
  std::string targetType;
  NodeType targetManagerType = NodeType::None;
  std::shared_ptr<Mintwell::Map> targetMap;
  std::shared_ptr<Mintwell::Stage> targetStage;
  std::string targetNodeType;
  std::string currency;
  LevelTablePtr upgradeCosts;
  std::shared_ptr<AbilityAsset> ability;
  std::string desc;
};
class Research : public BaseGraph<ResearchGraphNode, ResearchGraphLink> {};

// The research tree's saved progress of one node.
struct ResearchNodeData {
  std::string id;
  int32_t level = 0;
};

}  // namespace Velmora::Mintwell

/*
 * Models a research tree on the same graph templates as stages and maps: a node holds what it
 * targets, its price table and its ability, while a separate plain record holds a node's id and
 * saved level, so progress never changes the design.
 */
#pragma once
// A research tree and the saved progress of one of its nodes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Simulation/Design/Map.h"
#include "Simulation/Nodes/NodeType.h"

namespace Velmora::Mintwell {

class ResearchGraphNode;
class ResearchGraphLink : public BaseGraphLink<ResearchGraphNode, ResearchGraphLink> {};
// Apart from the manager kind, which is copied, the accessors return references to the fields
// below, valid only while the node lives.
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
  // Both targets, the price table and the ability start as null, so test each before using it.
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

/*
 * Holds the design data from which ManagerAssetUse builds a Manager. The vectors are read by
 * level, the level table turns fragments into a level, and the rank table turns a level into a
 * rank. A separate asset keeps the names of a manager's art beside the base paths.
 */
#pragma once
// Design data of managers and of the super managers' art.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/DataAsset.h"
#include "Simulation/Data/LevelTable.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Nodes/NodeType.h"

namespace Velmora::Mintwell {

class ManagerAsset : public Velmora::Platform::DataAsset {
 public:
  const std::string& ManagerID() const { return managerId; }
  const std::string& VisualID() const { return visualId; }
  // Levels of the manager: the entries of its level table.
  int32_t Count() const { return levelTable ? levelTable->Count() : 0; }

  std::string managerId;
  // Milliseconds, indexed by level from 0; a level past the end gets a cooldown of 0.
  std::vector<int64_t> cooldowns;
  int32_t rarity = 0;
  std::vector<std::shared_ptr<AbilityAsset>> abilities;
  // Seconds, indexed by level; 0 or a missing entry gives a manager that does not expire.
  std::vector<float> loanDurations;
  std::string visualId;
  std::shared_ptr<const LevelTable> levelTable;
  std::shared_ptr<const LevelTable> rankTable;
  NodeType nodeType = NodeType::None;
};

class ManagerVisualAsset : public Velmora::Platform::DataAsset {
 public:
  static constexpr const char* TEXTURE_BASE_PATH = "Textures/Managers";
  static constexpr const char* ICON_BASE_PATH = "UI/Icons/Managers/Icons";
  static constexpr const char* STATUE_BASE_PATH = "UI/Icons/Managers/Statues";

  std::string texture;
  std::string icon;
  std::string statue;
};

}  // namespace Velmora::Mintwell

#pragma once
// Outfits that dress the workers of one node kind, and the chests that hand out their cards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/DataAsset.h"
#include "Simulation/Data/LevelTable.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Design/Graphs.h"
#include "Simulation/Nodes/NodeType.h"

namespace Velmora::Mintwell {

class Outfit : public Velmora::Platform::DataAsset {
 public:
  static constexpr const char* IMAGE_BASE_PATH = "UI/Icons/Outfits";
  static constexpr const char* TEXTURE_BASE_PATH = "Textures/Outfits";

  NodeType Type() const { return type; }
  int32_t Rarity() const { return rarity; }
  const std::shared_ptr<Mintwell::Map>& Map() const { return map; }
  const std::shared_ptr<const Mintwell::LevelTable>& LevelTable() const { return levelTable; }
  const std::vector<std::shared_ptr<AbilityAsset>>& Abilities() const { return abilities; }

  struct LevelByCards {
    int32_t level = 0;
    int32_t cards = 0;      // cards into the current level
    int32_t nextCards = 0;  // cards the next level needs; at the top level, what is left
  };
  // Spends the cards level by level through the level table; with no table, every card is a level.
  LevelByCards GetLevelByCards(int32_t cards) const;

  NodeType type = NodeType::None;
  int32_t rarity = 0;
  std::shared_ptr<const Mintwell::LevelTable> levelTable;
  std::shared_ptr<Mintwell::Map> map;  // none: every map
  std::string image;
  std::string texture;
  std::vector<std::shared_ptr<AbilityAsset>> abilities;
};

class Chest : public Velmora::Platform::DataAsset {
 public:
  static constexpr const char* IMAGE_BASE_PATH = "UI/Icons/Chests";

  int32_t Rarity() const { return rarity; }

  int32_t rarity = 0;
  std::string closedSprite;
  std::string openedSprite;
};

}  // namespace Velmora::Mintwell

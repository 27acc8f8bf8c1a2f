#pragma once
// What a manager definition answers: a manager built at a level, and the level and rank that
// a super manager's fragments give.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Economy/Data/ManagerAssets.h"
#include "Economy/Managers/Manager.h"

namespace Velmora::Mintwell {

struct LevelByFragments {
  int32_t level = 0;
  int32_t fragments = 0;      // fragments into the current level
  int32_t nextFragments = 0;  // fragments the next level needs
  friend bool operator==(const LevelByFragments&, const LevelByFragments&) = default;
};

struct RankOfLevel {
  int32_t rank = 0;
  int32_t nextRankLevel = 0;
  friend bool operator==(const RankOfLevel&, const RankOfLevel&) = default;
};

struct ManagerAssetUse {
  // A new manager at the level, acquired at the date. A negative level throws
  // ArgumentOutOfRangeException.
  static std::shared_ptr<Manager> Item(const ManagerAsset& asset, int32_t level, UtcTime acquiredDate);
  // The manager at every level the level table has (none without a table), lowest first.
  static std::vector<std::shared_ptr<Manager>> Managers(const ManagerAsset& asset, UtcTime acquiredDate);
  static LevelByFragments GetLevelByFragments(const ManagerAsset& asset, int32_t fragments);
  static RankOfLevel GetRank(const ManagerAsset& asset, int32_t level);
  // Ranks count from 1; 0 past the table. A rank below 1 throws ArgumentOutOfRangeException.
  static int32_t GetPromotionLevel(const ManagerAsset& asset, int32_t rank);
  // The icon path of the first ability; empty when there is none.
  static std::string SkillIcon(const ManagerAsset& asset);
};

}  // namespace Velmora::Mintwell

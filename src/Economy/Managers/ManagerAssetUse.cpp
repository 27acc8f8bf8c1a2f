/*
 * Turns design data into managers and converts between fragments, levels and ranks. Item is the
 * one place where a manager is built, and Managers calls it for each level. The conversions walk
 * the tables from the lowest entry up and keep no state.
 */
#include "Economy/Managers/ManagerAssetUse.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Mintwell {

using Velmora::Platform::ArgumentOutOfRangeException;

std::shared_ptr<Manager> ManagerAssetUse::Item(const ManagerAsset& asset, int32_t level,
                                               UtcTime acquiredDate) {
  if (level < 0) {
    throw ArgumentOutOfRangeException("Manager '" + asset.managerId + "' has no level " +
                                      std::to_string(level));
  }
  std::vector<AbilityPtr> abilities;
  // A null asset still adds a null ability, so positions match the asset's list. Manager::CopyFrom
  // pairs abilities by position and relies on this.
  for (const auto& abilityAsset : asset.abilities)
    abilities.push_back(abilityAsset ? abilityAsset->Item(level) : nullptr);
  const auto index = static_cast<size_t>(level);
  const int64_t cooldown = index < asset.cooldowns.size() ? asset.cooldowns[index] : 0;
  const float loan = index < asset.loanDurations.size() ? asset.loanDurations[index] : 0.0f;
  return std::make_shared<Manager>(asset.managerId, level, cooldown, std::move(abilities), loan,
                                   acquiredDate);
}

std::vector<std::shared_ptr<Manager>> ManagerAssetUse::Managers(const ManagerAsset& asset,
                                                                UtcTime acquiredDate) {
  std::vector<std::shared_ptr<Manager>> managers;
  for (int32_t level = 0; level < asset.Count(); ++level)
    managers.push_back(Item(asset, level, acquiredDate));
  return managers;
}

// Each table entry is the cost of one level and is used up on the way. With costs 1, 10 and 20, 15
// fragments give level 2 with 4 of 20; 40 fragments pass the last entry and give level 3 with 9
// left, repeated as the next need.
LevelByFragments ManagerAssetUse::GetLevelByFragments(const ManagerAsset& asset, int32_t fragments) {
  if (!asset.levelTable || asset.levelTable->Count() == 0) return {fragments, 0, 0};
  const LevelTable& table = *asset.levelTable;
  int32_t level = 0;
  while (true) {
    const auto need = static_cast<int32_t>(table.Item(level).ToInt64());
    if (fragments < need) return {level, fragments, need};
    fragments -= need;
    if (++level == table.Count()) return {level, fragments, fragments};
  }
}

// Unlike the fragment costs, these thresholds are compared directly and not summed. With
// thresholds 5 and 10, level 4 gives rank 0 with 5 next, level 5 gives rank 1 with 10 next, and
// level 12 gives rank 2 with 12.
RankOfLevel ManagerAssetUse::GetRank(const ManagerAsset& asset, int32_t level) {
  if (!asset.rankTable || asset.rankTable->Count() == 0) return {0, 0};
  const LevelTable& table = *asset.rankTable;
  for (int32_t rank = 0;; ++rank) {
    const auto threshold = static_cast<int32_t>(table.Item(rank).ToInt64());
    if (threshold > level) return {rank, threshold};
    if (rank + 1 == table.Count()) return {table.Count(), level};
  }
}

int32_t ManagerAssetUse::GetPromotionLevel(const ManagerAsset& asset, int32_t rank) {
  if (rank < 1) throw ArgumentOutOfRangeException("Manager ranks count from 1, not " + std::to_string(rank));
  if (!asset.rankTable || asset.rankTable->Count() < rank) return 0;
  return static_cast<int32_t>(asset.rankTable->Item(rank - 1).ToInt64());
}

std::string ManagerAssetUse::SkillIcon(const ManagerAsset& asset) {
  if (asset.abilities.empty() || !asset.abilities.front()) return {};
  return asset.abilities.front()->Icon();
}

}  // namespace Velmora::Mintwell

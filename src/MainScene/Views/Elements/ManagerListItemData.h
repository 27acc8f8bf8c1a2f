#pragma once
// What a manager row shows: which manager (by inventory id) and what its owner adds to it (the
// department's status, output and share, and a skill to show while the manager has none
// running). The row reads the live manager itself; names here are the builder's.
#include <optional>
#include <string>

#include "UI/Common/PriceItem.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

struct ManagerListItemData {
  ManagerListItemData() = default;
  ManagerListItemData(std::string inventoryId, std::string managerId, std::string managerName,
                      std::string managerRarity, std::string visualId)
      : inventoryId(std::move(inventoryId)),
        managerId(std::move(managerId)),
        managerName(std::move(managerName)),
        managerRarity(std::move(managerRarity)),
        visualId(std::move(visualId)) {}

  void SetSkill(std::string skillId, float duration, std::string description) {
    activeSkillIconId = std::move(skillId);
    activeSkillDuration = duration;
    activeSkillDescription = std::move(description);
  }
  void SetProductivity(Common::Elements::CostPair productivity, float importancy) {
    departmentProduction = std::move(productivity);
    percentageOfImportancy = importancy;
  }

  // Empty for a row without a manager.
  std::string inventoryId;
  std::string managerId;
  // Under the name; hidden when empty.
  std::string departmentStatus;
  std::string managerName;
  std::string managerRarity;
  std::string visualId;
  // Empty while the manager is idle.
  std::string nodeId;
  std::string activeSkillIconId;
  float activeSkillDuration = 0.0f;
  float activeSkillDurationRemain = 0.0f;
  std::string activeSkillDescription;
  std::optional<Common::Elements::CostPair> departmentProduction;
  // 0 to 1; shown when not negative.
  float percentageOfImportancy = 0.0f;

  bool operator==(const ManagerListItemData&) const = default;
};

// A row's datum: none hides the row, an empty record shows "no manager".
using ManagerRowDatum = std::optional<ManagerListItemData>;

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements

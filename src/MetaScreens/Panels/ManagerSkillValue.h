#pragma once
// What a manager's skill does at a level, as the super-manager screens write it: the first
// effect of the skill's ability at that level, a multiplier ("1.5×") or, for an upgrade-cost
// multiplier, the reduction it gives ("-15%").
#include <cstdint>
#include <optional>
#include <string>

namespace Velmora::Mintwell {
class AbilityAsset;
}

namespace Velmora::Grillhaus::MetaScreens::Panels {

struct SkillValue {
  float value = 0;
  bool reduction = false;
};

// None when the ability has no effect at that level (past its level table).
std::optional<SkillValue> SkillValueAt(const Mintwell::AbilityAsset& ability, int32_t level);
// At most two decimals, without trailing zeros: 1.5, 15, 0.25.
std::string SkillNumber(float value);
// "-15%" for a reduction, "1.5×" otherwise.
std::string SkillBadge(const SkillValue& value);

}  // namespace Velmora::Grillhaus::MetaScreens::Panels

/*
 * Reads the first effect of an ability's level entry as a number, then turns that number into
 * plain text or a signed badge.
 */
#include "MetaScreens/Panels/ManagerSkillValue.h"

#include <cmath>
#include <cstdio>

#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Design/AbilityAsset.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

namespace {

constexpr const char* CostMultiplier = "BaseNode.UpgradeCostMultiplier";
constexpr int Hundred = 100;

}  // namespace

std::optional<SkillValue> SkillValueAt(const Mintwell::AbilityAsset& ability, int32_t level) {
  // The level is used directly as an index: with 5 entries, 0 to 4 pass and 5 gives none.
  if (level < 0 || level >= ability.Count()) return std::nullopt;
  const auto effects = std::dynamic_pointer_cast<Mintwell::AttributeEffectAbility>(ability.Item(level));
  if (!effects) return std::nullopt;
  for (const auto& [attribute, effect] : effects->Entries()) {
    SkillValue value{Mintwell::NumberUtil::ToMultiplierValue(effect->Value()), attribute == CostMultiplier};
    // A cost multiplier of 0.85 becomes (1 - 0.85) * 100 = 15, a percentage.
    if (value.reduction) value.value = (1 - value.value) * Hundred;
    return value;
  }
  return std::nullopt;
}

std::string SkillNumber(float value) {
  if (!std::isfinite(value)) return {};
  const long long hundredths = std::llround(static_cast<double>(value) * Hundred);
  std::string text = std::to_string(hundredths / Hundred);
  // Integer division drops the sign below one: -0.5 is -50 hundredths, whose whole part is 0, so
  // the minus is put back.
  if (hundredths < 0 && hundredths / Hundred == 0) text = "-" + text;
  const long long fraction = std::llabs(hundredths % Hundred);
  if (fraction != 0) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02lld", fraction);
    std::string decimals = digits;
    // 50 shortens to "5", while 05 keeps its zero: 1.5 but 1.05.
    if (decimals.back() == '0') decimals.pop_back();
    text += "." + decimals;
  }
  return text;
}

std::string SkillBadge(const SkillValue& value) {
  const std::string number = SkillNumber(value.value);
  return value.reduction ? "-" + number + "%" : number + "\u00D7";
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels

/*
 * Builds the runtime abilities and effects of one level from their design templates. MakeAbility
 * asks each leveled effect for its value at the level and joins the results with the duration,
 * while the All methods repeat Item for each level below Count. New objects are made on each call,
 * so callers do not share them.
 */
#include "Simulation/Design/AbilityAsset.h"

#include "Platform/Core/Exceptions.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"

namespace Velmora::Mintwell {

using Velmora::Platform::ArgumentOutOfRangeException;

std::string AbilityAsset::Icon() const { return "UI/Icons/Managers/Skills/" + icon; }

std::vector<AbilityPtr> AbilityAsset::All() const {
  std::vector<AbilityPtr> result;
  const int32_t count = Count();
  result.reserve(count);
  for (int32_t level = 0; level < count; ++level) result.push_back(Item(level));
  return result;
}

std::shared_ptr<AttributeEffect> LeveledAttributeEffect::Item(int32_t level) const {
  if (!effect)
    throw Velmora::Platform::InvalidOperationException("Leveled attribute effect has no effect template");
  // Without a table the level is not checked at all.
  if (!levelTable) return AttributeEffect::Create(effect->tag, effect->attribute, effect->operation, 0);
  return AttributeEffect::Create(effect->tag, effect->attribute, effect->operation, levelTable->Item(level));
}

std::vector<std::shared_ptr<AttributeEffect>> LeveledAttributeEffect::All() const {
  std::vector<std::shared_ptr<AttributeEffect>> result;
  for (int32_t level = 0; level < Count(); ++level) result.push_back(Item(level));
  return result;
}

int32_t AttributeEffectAbilityAsset::Count() const {
  return leveledEffects.empty() ? 0 : leveledEffects.front().Count();
}

std::shared_ptr<AttributeEffectAbility> AttributeEffectAbilityAsset::MakeAbility(int32_t level) const {
  if (level < 0)
    throw ArgumentOutOfRangeException("Ability level " + std::to_string(level) + " of '" + Name() +
                                      "' is negative");
  // Levels past the end of durations last 0: with two durations, level 2 gets 0.
  const int64_t duration = static_cast<size_t>(level) < durations.size() ? durations[level] : 0;
  AttributeEffects effects;
  effects.reserve(leveledEffects.size());
  // Each effect keeps its position from leveledEffects. One without a table has Count 0, so its
  // place is empty at every level.
  for (const auto& leveled : leveledEffects) {
    // A table too short for this level leaves an empty place rather than failing.
    effects.push_back(level < leveled.Count() ? leveled.Item(level) : nullptr);
  }
  return std::make_shared<AttributeEffectAbility>(Name(), duration, tag, std::move(effects));
}

}  // namespace Velmora::Mintwell

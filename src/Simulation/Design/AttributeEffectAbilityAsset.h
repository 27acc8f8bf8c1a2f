#pragma once
// An ability asset whose abilities carry attribute effects with one value per level.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/DataAsset.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Data/LevelTable.h"
#include "Simulation/Design/AbilityAsset.h"

namespace Velmora::Mintwell {

// The template of one effect, without its value.
class AttributeEffectAsset : public Velmora::Platform::DataAsset {
 public:
  const std::string& Tag() const { return tag; }
  const std::string& Attribute() const { return attribute; }
  AttributeEffectOperation Operation() const { return operation; }

  std::string tag;
  std::string attribute;
  AttributeEffectOperation operation = AttributeEffectOperation::Multiply;
};

// One effect with its values per level.
struct LeveledAttributeEffect {
  std::shared_ptr<AttributeEffectAsset> effect;
  std::shared_ptr<const LevelTable> levelTable;  // none: every level has the value 0

  int32_t Count() const { return levelTable ? levelTable->Count() : 0; }
  // A level outside the table throws ArgumentOutOfRangeException (none when there is no table).
  std::shared_ptr<AttributeEffect> Item(int32_t level) const;
  std::vector<std::shared_ptr<AttributeEffect>> All() const;
};

// The same pair as a stand-alone asset; kept for design data.
class LeveledAttributeEffectAsset : public Velmora::Platform::DataAsset {
 public:
  std::shared_ptr<Mintwell::AttributeEffect> Item(int32_t level) const { return AsLeveled().Item(level); }
  std::shared_ptr<Mintwell::AttributeEffect> AttributeEffect() const { return Item(0); }
  int32_t Count() const { return AsLeveled().Count(); }

  std::shared_ptr<AttributeEffectAsset> attributeEffectAsset;
  std::shared_ptr<const LevelTable> levelTable;

 private:
  LeveledAttributeEffect AsLeveled() const { return {attributeEffectAsset, levelTable}; }
};

class AttributeEffectAbilityAsset : public AbilityAsset {
 public:
  AbilityPtr Item(int32_t level) const override { return MakeAbility(level); }
  // The level count comes from the first leveled effect alone.
  int32_t Count() const override;
  std::shared_ptr<AttributeEffectAbility> MakeAbility(int32_t level) const;

  std::vector<LeveledAttributeEffect> leveledEffects;
};

}  // namespace Velmora::Mintwell

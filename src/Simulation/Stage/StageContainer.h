#pragma once
// The modifiers of one stage that act on no node (its prestige price multiplier), with the
// stage's saved progress record. Abilities target it like a node.
#include <cstdint>
#include <memory>
#include <string>

#include "Simulation/Abilities/IAbilityReceiver.h"
#include "Simulation/Attributes/IAttributeSet.h"

namespace Velmora::Mintwell {

class StageContainer : public IAttributeEffectAbilityReceiver {
 public:
  struct StageData {
    std::string id;
    int32_t prestigeLevel = 0;
  };

  StageContainer();

  const AttributeSetPtr& Attributes() const { return attributes_; }
  void SetAttributes(AttributeSetPtr attributes) { attributes_ = std::move(attributes); }

  void ApplyEffects(const AttributeEffects& effects) override;
  void RemoveEffects(const AttributeEffects& effects) override;
  // amount x the attribute's current value / 10^10; an unknown key throws KeyNotFoundException.
  Velmora::Platform::BigInteger MultiplyByMultiplier(const Velmora::Platform::BigInteger& amount,
                                                     const std::string& key) const;

  StageData stageData;

 private:
  AttributeSetPtr attributes_;
};

// Applies and removes each effect in order on a set, and scales by one of its attributes.
void ApplyEffectsTo(IAttributeSet& attributes, const AttributeEffects& effects);
void RemoveEffectsFrom(IAttributeSet& attributes, const AttributeEffects& effects);
Velmora::Platform::BigInteger MultiplyByAttribute(const IAttributeSet& attributes,
                                                  const Velmora::Platform::BigInteger& amount,
                                                  const std::string& key);

}  // namespace Velmora::Mintwell

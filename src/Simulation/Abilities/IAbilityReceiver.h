#pragma once
// What abilities act on: simulation nodes, managers, stage containers, the global attribute
// container and attribute abilities themselves. A receiver passes each effect of the array,
// in order, to its attribute set (ApplyEffect / RemoveEffect); null entries are skipped.
#include "Simulation/Attributes/IAttributeEffect.h"

namespace Velmora::Mintwell {

class IAbilityReceiver {
 public:
  virtual ~IAbilityReceiver() = default;
};

class IAttributeEffectAbilityReceiver : public virtual IAbilityReceiver {
 public:
  virtual void ApplyEffects(const AttributeEffects& effects) = 0;
  virtual void RemoveEffects(const AttributeEffects& effects) = 0;
};

}  // namespace Velmora::Mintwell

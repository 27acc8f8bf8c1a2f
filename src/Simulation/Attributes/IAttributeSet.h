#pragma once
// A read-only dictionary of attributes by key that modifiers change only through effects.
#include <memory>
#include <string>
#include <vector>

#include "Simulation/Attributes/AttributeData.h"
#include "Simulation/Attributes/IAttributeEffect.h"

namespace Velmora::Mintwell {

class IAttributeSet {
 public:
  virtual ~IAttributeSet() = default;

  // Unknown key: KeyNotFoundException naming it.
  virtual const AttributeDataPtr& Item(const std::string& key) const = 0;
  virtual bool ContainsKey(const std::string& key) const = 0;
  virtual AttributeDataPtr TryGetValue(const std::string& key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::vector<AttributeDataPtr> Values() const = 0;
  virtual size_t Count() const = 0;

  // Returns the effect, or null for a null effect.
  virtual AttributeEffectPtr ApplyEffect(const AttributeEffectPtr& effect) = 0;
  virtual void RemoveEffect(const AttributeEffectPtr& effect) = 0;
  // Unknown key: KeyNotFoundException naming it.
  virtual void UpdateBaseValue(const std::string& key, Velmora::Platform::BigInteger baseValue) = 0;
};

using AttributeSetPtr = std::shared_ptr<IAttributeSet>;

}  // namespace Velmora::Mintwell

#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Attributes/AttributeEffectOperation.h"

namespace Velmora::Mintwell {

class IAttributeEffect {
 public:
  virtual ~IAttributeEffect() = default;
  virtual const std::string& Tag() const = 0;
  virtual const std::string& Attribute() const = 0;
  virtual AttributeEffectOperation Operation() const = 0;
  virtual const Velmora::Platform::BigInteger& Value() const = 0;
  // Not while the effect sits in an effect set: sets find their members by value.
  virtual void SetValue(Velmora::Platform::BigInteger value) = 0;

  // Effect sets and removals compare by value, not by object.
  virtual bool Equals(const IAttributeEffect& other) const = 0;
  virtual size_t Hash() const = 0;
};

using AttributeEffectPtr = std::shared_ptr<IAttributeEffect>;
// What abilities hand to receivers; an entry may be null (a leveled effect without a value).
using AttributeEffects = std::vector<AttributeEffectPtr>;

}  // namespace Velmora::Mintwell

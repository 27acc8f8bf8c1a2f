/*
 * Gives effects equality by content and a hash to match, so a set can find a member through
 * another object.
 */
#include "Simulation/Attributes/AttributeEffect.h"

#include <functional>

namespace Velmora::Mintwell {

AttributeEffect::AttributeEffect(std::string tag, std::string attribute, AttributeEffectOperation operation,
                                 Velmora::Platform::BigInteger value)
    : tag_(std::move(tag)),
      attribute_(std::move(attribute)),
      operation_(operation),
      value_(std::move(value)) {}

bool AttributeEffect::Equals(const IAttributeEffect& other) const {
  const auto* effect = dynamic_cast<const AttributeEffect*>(&other);
  // An effect of an unrelated class is never equal, whatever its contents.
  return effect != nullptr && tag_ == effect->tag_ && attribute_ == effect->attribute_ &&
         operation_ == effect->operation_ && value_ == effect->value_;
}

size_t AttributeEffect::Hash() const {
  size_t hash = 17;
  hash = hash * 23 + std::hash<std::string>{}(tag_);
  hash = hash * 23 + std::hash<std::string>{}(attribute_);
  hash = hash * 23 + static_cast<size_t>(operation_);
  // Value is part of the hash, so changing it while the effect is a set's key would make lookups
  // miss it.
  hash = hash * 23 + value_.Hash();
  return hash;
}

}  // namespace Velmora::Mintwell

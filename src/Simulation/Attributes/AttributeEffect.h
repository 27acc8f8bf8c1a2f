#pragma once
// One modifier of one attribute. Two effects with equal Tag, Attribute, Operation and Value
// are the same member of an effect set, whatever object holds them.
#include <memory>
#include <string>

#include "Simulation/Attributes/IAttributeEffect.h"

namespace Velmora::Mintwell {

class AttributeEffect : public IAttributeEffect {
 public:
  AttributeEffect(std::string tag, std::string attribute, AttributeEffectOperation operation,
                  Velmora::Platform::BigInteger value);

  static std::shared_ptr<AttributeEffect> Create(std::string tag, std::string attribute,
                                                 AttributeEffectOperation operation,
                                                 Velmora::Platform::BigInteger value) {
    return std::make_shared<AttributeEffect>(std::move(tag), std::move(attribute), operation,
                                             std::move(value));
  }

  const std::string& Tag() const override { return tag_; }
  const std::string& Attribute() const override { return attribute_; }
  AttributeEffectOperation Operation() const override { return operation_; }
  const Velmora::Platform::BigInteger& Value() const override { return value_; }
  void SetValue(Velmora::Platform::BigInteger value) override { value_ = std::move(value); }

  bool Equals(const IAttributeEffect& other) const override;
  size_t Hash() const override;

 private:
  std::string tag_;
  std::string attribute_;
  AttributeEffectOperation operation_;
  Velmora::Platform::BigInteger value_;
};

}  // namespace Velmora::Mintwell

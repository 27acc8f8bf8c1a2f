#pragma once
// One attribute: a base value and the current value computed from it. The set shares each
// record, so a write through the record is what the set sees.
#include <memory>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {

class IAttributeData {
 public:
  virtual ~IAttributeData() = default;
  virtual const Velmora::Platform::BigInteger& BaseValue() const = 0;
  virtual void SetBaseValue(Velmora::Platform::BigInteger value) = 0;
  virtual const Velmora::Platform::BigInteger& CurrentValue() const = 0;
  virtual void SetCurrentValue(Velmora::Platform::BigInteger value) = 0;
};

class AttributeData : public IAttributeData {
 public:
  AttributeData() = default;
  AttributeData(Velmora::Platform::BigInteger baseValue, Velmora::Platform::BigInteger currentValue)
      : base_(std::move(baseValue)), current_(std::move(currentValue)) {}

  const Velmora::Platform::BigInteger& BaseValue() const override { return base_; }
  void SetBaseValue(Velmora::Platform::BigInteger value) override { base_ = std::move(value); }
  const Velmora::Platform::BigInteger& CurrentValue() const override { return current_; }
  void SetCurrentValue(Velmora::Platform::BigInteger value) override { current_ = std::move(value); }
  // For restoring a saved record into this one without new memory for its values.
  Velmora::Platform::BigInteger& MutableBaseValue() { return base_; }
  Velmora::Platform::BigInteger& MutableCurrentValue() { return current_; }

 private:
  Velmora::Platform::BigInteger base_;
  Velmora::Platform::BigInteger current_;
};

using AttributeDataPtr = std::shared_ptr<IAttributeData>;

}  // namespace Velmora::Mintwell

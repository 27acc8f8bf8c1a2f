#pragma once
// The value that flows through every stage: an amount of the stage's goods. A plain value:
// copies never share their integer.
#include <memory>
#include <string>
#include <utility>

#include "Simulation/Nodes/IResource.h"

namespace Velmora::Mintwell {

class VLResource final : public IResource {
 public:
  VLResource() = default;
  VLResource(Velmora::Platform::BigInteger value)
      : value_(std::move(value)) {}  // NOLINT: amounts convert freely

  static const std::string& ResourceName();
  const std::string& Name() const override { return ResourceName(); }
  Velmora::Platform::BigInteger Value() const override { return value_; }
  void SetValue(Velmora::Platform::BigInteger value) override { value_ = std::move(value); }
  std::unique_ptr<IResource> Copy() const override { return std::make_unique<VLResource>(*this); }

  // Reads and changes in place, without copying the integer.
  const Velmora::Platform::BigInteger& Amount() const { return value_; }
  Velmora::Platform::BigInteger& MutableAmount() { return value_; }

  friend bool operator==(const VLResource& a, const VLResource& b) { return a.value_ == b.value_; }

 private:
  Velmora::Platform::BigInteger value_;
};

}  // namespace Velmora::Mintwell

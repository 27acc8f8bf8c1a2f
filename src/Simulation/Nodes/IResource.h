#pragma once
// An amount that flows through a stage's graph. In flow estimates the value -1 means
// unlimited, and a resource named "EMPTY" stands for a node without an estimate of its own;
// estimates add up only when their names are equal.
#include <memory>
#include <string>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {

class IResource {
 public:
  virtual ~IResource() = default;
  virtual const std::string& Name() const = 0;
  virtual Velmora::Platform::BigInteger Value() const = 0;
  virtual void SetValue(Velmora::Platform::BigInteger value) = 0;
  virtual std::unique_ptr<IResource> Copy() const = 0;
};

}  // namespace Velmora::Mintwell

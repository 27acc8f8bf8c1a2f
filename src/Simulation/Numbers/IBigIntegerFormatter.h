#pragma once
#include <string>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {

// The shop's price text of an amount.
class IBigIntegerFormatter {
 public:
  virtual ~IBigIntegerFormatter() = default;
  virtual std::string Format(const Velmora::Platform::BigInteger& value) const = 0;
};

}  // namespace Velmora::Mintwell

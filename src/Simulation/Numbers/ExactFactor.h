#pragma once
// A double split into odd mantissa x 2^exponent, so that multiplying an integer by it is
// exact. NumberUtil::Scale uses it once per call; hot loops (level-table budget search)
// split the factor once and apply it many times without allocating.
#include <cstdint>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {

struct ExactFactor {
  uint64_t mantissa = 0;  // odd, or 0 for a zero factor
  int32_t exponent = 0;
  bool negative = false;

  // NaN or infinity throws OverflowException "Scalar is NaN or infinite".
  static ExactFactor From(double factor);

  // out = in x factor, truncated toward zero; out may alias in.
  void Apply(const Velmora::Platform::BigInteger& in, Velmora::Platform::BigInteger& out) const;
};

}  // namespace Velmora::Mintwell

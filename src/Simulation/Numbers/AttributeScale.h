#pragma once
// The fixed-point scaling rule: value x scale / NumberUtil::SCALE.
#include <concepts>
#include <cstdint>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

class AttributeScale {
 public:
  // Integer form, truncated toward zero.
  static BigInteger ScaleBy(const BigInteger& value, const BigInteger& scale);
  // Integer literals take the integer form (a plain int would otherwise pick the float one).
  template <std::integral I>
  static BigInteger ScaleBy(const BigInteger& value, I scale) {
    return ScaleBy(value, BigInteger(scale));
  }
  // Float form: e^(ln(value x scale) - ln 10^10) in double, narrowed; 0 for a zero
  // product, NaN for a negative one.
  static float ScaleBy(const BigInteger& value, float scale);
};

}  // namespace Velmora::Mintwell

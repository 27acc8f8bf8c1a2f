/*
 * Turns a double into an integer mantissa and a power of two by reading its bits, then multiplies
 * big integers by that pair. No rounding happens until the final shift, which drops the fraction.
 */
#include "Simulation/Numbers/ExactFactor.h"

#include <bit>
#include <cmath>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Mintwell {

ExactFactor ExactFactor::From(double factor) {
  if (!std::isfinite(factor)) throw Velmora::Platform::OverflowException("Scalar is NaN or infinite");
  const uint64_t bits = std::bit_cast<uint64_t>(factor);
  const int32_t biased = static_cast<int32_t>((bits >> 52) & 0x7FF);
  ExactFactor result;
  result.negative = (bits >> 63) != 0;
  result.mantissa = bits & ((uint64_t{1} << 52) - 1);
  if (biased != 0) result.mantissa |= uint64_t{1} << 52;
  // Subnormals share the exponent of the smallest normal.
  result.exponent = (biased == 0 ? 1 : biased) - 1075;
  // Counting the trailing zeros of 0 gives 64, and shifting a 64-bit value by 64 is undefined, so
  // zero leaves here.
  if (result.mantissa == 0) return result;
  // For 0.75 the mantissa is 3 x 2^51 with exponent -53; removing 51 zeros leaves 3 and -2.
  const int zeros = std::countr_zero(result.mantissa);
  result.mantissa >>= zeros;
  result.exponent += zeros;
  return result;
}

void ExactFactor::Apply(const Velmora::Platform::BigInteger& in, Velmora::Platform::BigInteger& out) const {
  out.SetProduct(in, mantissa);  // a zero mantissa gives 0, which no shift changes
  if (mantissa == 0) return;
  if (negative) out.Negate();
  // Dividing after the product truncates once: 10 x 0.75 is 30 / 4, so 7.
  if (exponent < 0) {
    out.DivideByPowerOfTwo(static_cast<uint32_t>(-exponent));
  } else if (exponent > 0) {
    out.MultiplyByPowerOfTwo(static_cast<uint32_t>(exponent));
  }
}

}  // namespace Velmora::Mintwell

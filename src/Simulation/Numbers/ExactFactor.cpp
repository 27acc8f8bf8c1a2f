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
  if (result.mantissa == 0) return result;
  const int zeros = std::countr_zero(result.mantissa);
  result.mantissa >>= zeros;
  result.exponent += zeros;
  return result;
}

void ExactFactor::Apply(mpz_t out, const mpz_t in) const {
  if (mantissa == 0) {
    mpz_set_ui(out, 0);
    return;
  }
  static_assert(sizeof(unsigned long) == 8, "mantissa needs a 64-bit unsigned long");
  mpz_mul_ui(out, in, mantissa);
  if (negative) mpz_neg(out, out);
  if (exponent < 0) {
    mpz_tdiv_q_2exp(out, out, static_cast<mp_bitcnt_t>(-exponent));
  } else if (exponent > 0) {
    mpz_mul_2exp(out, out, static_cast<mp_bitcnt_t>(exponent));
  }
}

}  // namespace Velmora::Mintwell

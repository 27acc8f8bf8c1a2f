#pragma once
// Fixed-point helpers and the in-game number text. Rates and multipliers are integers read
// with the scale 10^10 (= 1.0); every product with such a value truncates toward zero.
#include <concepts>
#include <cstdint>
#include <string>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

class NumberUtil {
 public:
  static constexpr int64_t SCALE = 10'000'000'000;

  // value x factor with the exact value of the factor's bits, truncated toward zero.
  // NaN or infinity throws OverflowException "Scalar is NaN or infinite".
  static BigInteger Scale(const BigInteger& value, double factor);
  // The float is widened exactly, so 1.1f multiplies by 1.10000002384185791015625.
  static BigInteger Scale(const BigInteger& value, float factor) {
    return Scale(value, static_cast<double>(factor));
  }

  static float ToMultiplierValue(const BigInteger& fixedPoint);
  static BigInteger ToPercentage(const BigInteger& fixedPoint);
  // Decimal digits of |value|; 1 for zero.
  static int32_t GetNumbeOfDigit(const BigInteger& value);

  // In-game text: three significant digits, truncated, with K, M, B, T, "aa".."zz", then "+".
  static std::string ToFriendlyString(const BigInteger& value);
  // Integer amounts take the integer text (a plain int would otherwise pick the float one).
  template <std::integral I>
  static std::string ToFriendlyString(I value) {
    return ToFriendlyString(BigInteger(value));
  }
  // Two decimals ("F2").
  static std::string ToFriendlyString(float value);
  // Plain digits below 1,000, else "1.23e+004".
  static std::string ToScientificString(const BigInteger& value);
  // A fixed-point rate per millisecond written as a rate per second.
  static std::string ToSecondAsUnitString(const BigInteger& ratePerMs);
};

}  // namespace Velmora::Mintwell

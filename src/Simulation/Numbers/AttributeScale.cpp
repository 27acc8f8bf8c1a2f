/*
 * Multiplies an amount by a fixed-point factor, truncating the result to an integer or returning
 * it as a float. The float form keeps results below 1: 5,000,000 by 1000 gives 0 as an integer and
 * about 0.5 as a float.
 */
#include "Simulation/Numbers/AttributeScale.h"

#include <cmath>
#include <limits>

#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {

BigInteger AttributeScale::ScaleBy(const BigInteger& value, const BigInteger& scale) {
  BigInteger product = value * scale;
  product.DivideBy(NumberUtil::SCALE);
  return product;
}

float AttributeScale::ScaleBy(const BigInteger& value, float scale) {
  const BigInteger product = NumberUtil::Scale(value, scale);
  // The logarithm below needs a positive product, so zero and negative products return before it.
  const int sign = product.Sign();
  if (sign == 0) return 0.0f;
  if (sign < 0) return std::numeric_limits<float>::quiet_NaN();
  // Logarithms keep products far beyond the double range usable.
  static const double kLogScale = BigInteger::Log(BigInteger(NumberUtil::SCALE));
  return static_cast<float>(std::exp(BigInteger::Log(product) - kLogScale));
}

}  // namespace Velmora::Mintwell

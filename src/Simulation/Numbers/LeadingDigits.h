#pragma once
// The digit count and the first four digits of |value| without writing it out in decimal:
// both number texts only look at the leading digits.
#include <cstdint>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {

struct LeadingDigits {
  int32_t digitCount = 1;  // decimal digits of |value|; 1 for zero
  uint32_t firstFour = 0;  // the first four digits (|value| itself below 10,000)
};

LeadingDigits ScanLeadingDigits(const Velmora::Platform::BigInteger& value);

}  // namespace Velmora::Mintwell

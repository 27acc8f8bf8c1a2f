#pragma once
// Shop prices: three significant digits rounded half away from zero and always shown with
// three digits (1.00K, 12.3K, 100K, 1000K), "aa".."zz" past T, and "∞" alone past "zz".
#include <array>
#include <cstdint>
#include <string>

#include "Simulation/Numbers/IBigIntegerFormatter.h"

namespace Velmora::Mintwell {

class DefaultBigIntegerFormatter : public IBigIntegerFormatter {
 public:
  static constexpr int32_t suffixMagnitude = 3;
  static constexpr int32_t significantDigit = 3;

  DefaultBigIntegerFormatter();
  std::string Format(const Velmora::Platform::BigInteger& value) const override;

  std::array<std::string, 4> presetSuffixes;
};

}  // namespace Velmora::Mintwell

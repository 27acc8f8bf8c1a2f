#include "Simulation/Numbers/DefaultBigIntegerFormatter.h"

namespace Velmora::Mintwell {

DefaultBigIntegerFormatter::DefaultBigIntegerFormatter() : presetSuffixes{"K", "M", "B", "T"} {}

std::string DefaultBigIntegerFormatter::Format(const Velmora::Platform::BigInteger& value) const {
  const auto lead = value.LeadingDigits();
  const int32_t n = lead.digitCount;
  if (n <= significantDigit) return value.ToString();

  const int32_t k = (n - 1) / suffixMagnitude;
  std::string suffix;
  if (k <= static_cast<int32_t>(presetSuffixes.size())) {
    suffix = presetSuffixes[k - 1];
  } else {
    const int32_t t = k - 5;
    if (t >= 676) return "\u221E";
    suffix = {static_cast<char>('a' + t / 26), static_cast<char>('a' + t % 26)};
  }

  // The shown number is the value's first (n - 3k + 2) digits (three to five, the rest
  // truncated) read with two decimals, then rounded half away from zero to three
  // significant digits, which only the fourth digit decides.
  const int32_t shownDigits = n - suffixMagnitude * k + 2;
  const bool roundUp = shownDigits > significantDigit && lead.firstFour % 10 >= 5;
  const uint32_t rounded = lead.firstFour / 10 + (roundUp ? 1 : 0);
  std::string hundredths = std::to_string(rounded) + std::string(shownDigits - significantDigit, '0');
  std::string text = hundredths.substr(0, hundredths.size() - 2);
  std::string fraction = hundredths.substr(hundredths.size() - 2);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const int32_t digitCount = static_cast<int32_t>(text.size() + fraction.size());
  if (digitCount < significantDigit) fraction.append(significantDigit - digitCount, '0');
  if (!fraction.empty()) text += "." + fraction;
  return (value.Sign() < 0 ? "-" : "") + text + suffix;
}

}  // namespace Velmora::Mintwell

/*
 * Scales big integers by exact factors and turns amounts and rates into short display text. The
 * amount texts read just the digit count and the first four digits, so huge values need no full
 * decimal conversion. Rates are first converted to a per-second amount and then use the same text,
 * or a float text when less than one whole unit remains.
 */
#include "Simulation/Numbers/NumberUtil.h"

#include <charconv>
#include <cmath>

#include "Simulation/Numbers/AttributeScale.h"
#include "Simulation/Numbers/ExactFactor.h"
#include "Simulation/Numbers/FloatText.h"

namespace Velmora::Mintwell {

BigInteger NumberUtil::Scale(const BigInteger& value, double factor) {
  const ExactFactor exact = ExactFactor::From(factor);
  BigInteger result;
  exact.Apply(value, result);
  return result;
}

float NumberUtil::ToMultiplierValue(const BigInteger& fixedPoint) {
  return static_cast<float>(fixedPoint.ToDouble() / static_cast<double>(SCALE));
}

// Multiplying by 100 before dividing keeps two more digits: 12,500,000,000 (1.25) gives 125, where
// dividing first would give 100.
BigInteger NumberUtil::ToPercentage(const BigInteger& fixedPoint) {
  return Scale(fixedPoint, 100.0) / BigInteger(SCALE);
}

int32_t NumberUtil::GetNumbeOfDigit(const BigInteger& value) { return value.LeadingDigits().digitCount; }

namespace {

// The group is the power of 1000 and must be at least 1, which the caller ensures by handling
// amounts below 1000 itself. Group 5 gives aa and group 680 gives zz.
std::string InGameSuffix(int32_t group) {
  static const char* const kNamed[] = {"K", "M", "B", "T"};
  if (group <= 4) return kNamed[group - 1];
  if (group > 680) return "+";
  const int32_t t = group - 5;
  return {static_cast<char>('a' + t / 26), static_cast<char>('a' + t % 26)};
}

}  // namespace

std::string NumberUtil::ToFriendlyString(const BigInteger& value) {
  if (value.Sign() <= 0 || value.CompareTo(1000) < 0) return value.ToString();
  const auto lead = value.LeadingDigits();
  const int32_t a = lead.digitCount - 1;
  const uint32_t firstThree = lead.firstFour / 10;  // truncated, never rounded
  // One to three digits stand before the point: 12,345 has a = 4, so 123 splits after two digits
  // into 12.3K.
  const int32_t integerDigits = a % 3 + 1;
  std::string digits = std::to_string(firstThree);
  std::string text = digits.substr(0, integerDigits);
  std::string fraction = digits.substr(integerDigits);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text + InGameSuffix(a / 3);
}

std::string NumberUtil::ToFriendlyString(float value) { return FloatText::Fixed(value, 2); }

std::string NumberUtil::ToScientificString(const BigInteger& value) {
  if (value.CompareTo(1000) < 0) return value.ToString();
  const auto lead = value.LeadingDigits();
  int32_t exponent = lead.digitCount - 1;
  uint32_t mantissa = lead.firstFour / 10 + (lead.firstFour % 10 >= 5 ? 1 : 0);
  // Rounding 999,950 lifts 999 to 1000, which has a digit too many; it becomes 100 with the
  // exponent raised from 5 to 6, giving 1.00e+006.
  if (mantissa == 1000) {
    mantissa = 100;
    ++exponent;
  }
  const std::string digits = std::to_string(mantissa);
  std::string exponentText = std::to_string(exponent);
  if (exponentText.size() < 3) exponentText.insert(0, 3 - exponentText.size(), '0');
  return digits.substr(0, 1) + "." + digits.substr(1) + "e+" + exponentText;
}

std::string NumberUtil::ToSecondAsUnitString(const BigInteger& ratePerMs) {
  const BigInteger perSecond = AttributeScale::ScaleBy(ratePerMs, 1000);
  if (!perSecond.IsZero()) return ToFriendlyString(perSecond);
  // Less than one unit per second truncates to zero above, so the float overload supplies the
  // fraction: a rate of 5,000,000 reads 0.5.
  return FloatText::General(AttributeScale::ScaleBy(ratePerMs, 1000.0f), 3);
}

}  // namespace Velmora::Mintwell

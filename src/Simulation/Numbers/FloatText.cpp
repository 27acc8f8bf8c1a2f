/*
 * Writes floats by first printing their exact decimal expansion and then rounding that text by
 * hand. Because the digits are exact, the first dropped digit alone decides the rounding. Both
 * notations work on the absolute value and put the sign back at the end.
 */
#include "Simulation/Numbers/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Velmora::Mintwell::FloatText {

namespace {

// A float widened to double has at most 149 fractional digits, so this precision is exact.
constexpr int kExactDigits = 160;

std::string Special(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-\u221E" : "\u221E";
}

// Adds one unit in the last place of a digit string; true when the carry adds a digit.
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  // All digits were 9 and are now 0, so 999 becomes 1000.
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace

// Decimals must lie between 0 and 159, since the digit after the last kept one is read from the
// 160 printed.
std::string Fixed(float value, int decimals) {
  if (!std::isfinite(value)) return Special(value);
  char buffer[512];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                 std::chars_format::fixed, kExactDigits)
                       .ptr;
  const std::string exact(buffer, end);
  const size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
  if (exact[point + 1 + decimals] >= '5') IncrementDigits(digits);
  // Counting from the end absorbs a carry: 9.999 with two decimals goes from 999 to 1000, which
  // splits into 10 and 00.
  const size_t integerDigits = digits.size() - decimals;
  std::string text = digits.substr(0, integerDigits);
  if (decimals > 0) text += "." + digits.substr(integerDigits);
  return value < 0 ? "-" + text : text;
}

// Precision must lie between 1 and 160, because one digit past the kept ones decides the rounding.
std::string General(float value, int precision) {
  if (!std::isfinite(value)) return Special(value);
  if (value == 0) return "0";
  char buffer[512];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                 std::chars_format::scientific, kExactDigits)
                       .ptr;
  const std::string exact(buffer, end);
  const size_t e = exact.find('e');
  int exponent = std::atoi(exact.c_str() + e + 1);
  const std::string all = exact.substr(0, 1) + exact.substr(2, e - 2);
  std::string digits = all.substr(0, precision);
  // A carry leaves one digit too many, so the last zero goes and the exponent rises: 999.5 at
  // precision 3 becomes 100 with exponent 3, printed as 1E+03.
  if (all[precision] >= '5' && IncrementDigits(digits)) {
    digits.pop_back();
    ++exponent;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text;
  // Tested after rounding, since a carry can move the exponent: 0.0001f is stored slightly below
  // 10^-4, yet rounds up to exponent -4 and prints as 0.0001.
  if (exponent > -5 && exponent < precision) {
    if (exponent >= 0) {
      // Restores integer zeros lost when trailing zeros were dropped: 100 arrives as the digit 1
      // with exponent 2.
      if (static_cast<int>(digits.size()) <= exponent) digits.append(exponent + 1 - digits.size(), '0');
      text = digits.substr(0, exponent + 1);
      if (static_cast<int>(digits.size()) > exponent + 1) text += "." + digits.substr(exponent + 1);
    } else {
      text = "0." + std::string(-exponent - 1, '0') + digits;
    }
  } else {
    text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    std::string exponentText = std::to_string(std::abs(exponent));
    if (exponentText.size() < 2) exponentText.insert(0, "0");
    text += (exponent < 0 ? "E-" : "E+") + exponentText;
  }
  return value < 0 ? "-" + text : text;
}

}  // namespace Velmora::Mintwell::FloatText

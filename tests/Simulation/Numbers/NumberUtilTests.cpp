/*
 * These tests pin down how big fixed-point numbers are scaled, turned into text and stored as
 * bytes. Most of them are tables run through one loop, with values on both sides of a limit:
 * powers of ten, rounding ties, the ends of machine words. A fixed-point value carries a factor of
 * 10^10, so 15000000000 stands for 1.5. Results are exact and mostly truncated towards zero; the
 * texts that round instead have rows that show the difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Numbers/AttributeScale.h"
#include "Simulation/Numbers/BigIntegerByteArray.h"
#include "Simulation/Numbers/DefaultBigIntegerFormatter.h"
#include "Simulation/Numbers/FloatText.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Platform {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// BigInteger. Failed comparisons then show decimal digits.
inline void PrintTo(const BigInteger& value, std::ostream* os) { *os << value.ToString(); }
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
namespace {

// Parses text because many of the expected values are too large for an integer literal.
BigInteger N(const char* text) { return BigInteger::Parse(text); }
BigInteger Ten(unsigned long exponent) { return BigInteger::Pow(10, exponent); }
// Digits(4) is 3 x 1000 + 7 = 3007. The count must be at least 2, because for 1 the sum is 10.
BigInteger Digits(unsigned long count) { return Ten(count - 1) * 3 + 7; }  // count digits, leading 3

// The factor is kept as a double; asFloat narrows it just before the call, which selects the float
// overload and that type's own approximation of the factor.
struct ScaleCase {
  BigInteger value;
  double factor;
  bool asFloat;
  BigInteger expected;
};

// The factor counts with its exact binary value, not its decimal spelling. As a float, 0.1 is
// 0.1000000014901161193..., so 10^20 times it exceeds 10^19 by 149011611938. The product is then
// cut towards zero, so -7 x 0.5 = -3.5 gives -3. Going through floating point for the product
// would lose these low digits.
TEST(NumberUtil, ScaleMultipliesByTheExactValueOfTheFactor) {
  const ScaleCase cases[] = {
      {10, 0.1, false, 1},
      {3, 0.1, false, 0},
      {1000, 1.1, true, 1100},
      {Ten(20), 0.1, true, Ten(19) + N("149011611938")},
      {Ten(20), 0.1, false, Ten(19) + 555},  // 0.1000000000000000055... as a double
      {-7, 0.5, false, -3},
      {7, -0.5, false, -3},
      {Ten(30), 0.0, false, 0},
      {-5, -0.0, false, 0},
      {3, 1024.0, false, 3072},
      {Ten(300), 5e-324, false, 0},  // the smallest subnormal, 2^-1074
      {BigInteger::Pow(2, 1074) * 3, 5e-324, false, 3},
  };
  for (const auto& c : cases) {
    const BigInteger result = c.asFloat ? NumberUtil::Scale(c.value, static_cast<float>(c.factor))
                                        : NumberUtil::Scale(c.value, c.factor);
    EXPECT_EQ(result, c.expected) << c.value.ToString() << " x " << c.factor;
  }
}

// All three inputs are refused with the same message, as none of them has an exact value to
// multiply by. FAIL is reached only if the call returns.
TEST(NumberUtil, ScaleRefusesNaNAndInfinity) {
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
    try {
      NumberUtil::Scale(1, bad);
      FAIL() << bad;
    } catch (const Velmora::Platform::OverflowException& error) {
      EXPECT_STREQ(error.what(), "Scalar is NaN or infinite");
    }
  }
}

// A percentage is truncated to a whole number: 1234567890 is 0.1234567890, or 12.3 percent, and
// gives 12. The multipliers 1.5 and -0.25 are exact in binary, so plain equality is enough.
TEST(NumberUtil, FixedPointConversions) {
  EXPECT_EQ(NumberUtil::ToPercentage(N("15000000000")), 150);
  EXPECT_EQ(NumberUtil::ToPercentage(N("1234567890")), 12);
  EXPECT_EQ(NumberUtil::ToPercentage(N("-15000000000")), -150);
  EXPECT_EQ(NumberUtil::ToMultiplierValue(N("15000000000")), 1.5f);
  EXPECT_EQ(NumberUtil::ToMultiplierValue(N("-2500000000")), -0.25f);
}

// Zero counts as one digit and a sign is not counted. The pairs around powers of ten matter most,
// since an estimate from the bit length or a logarithm can be one off there.
TEST(NumberUtil, DigitCount) {
  const std::pair<BigInteger, int32_t> cases[] = {{0, 1},
                                                  {9, 1},
                                                  {10, 2},
                                                  {1000, 4},
                                                  {-1000, 4},
                                                  {9999, 4},
                                                  {10000, 5},
                                                  {Ten(600), 601},
                                                  {N("18446744073709551615"), 20},
                                                  {Ten(20), 21},
                                                  {Ten(600) - 1, 600},
                                                  {-(Ten(99) - 1), 99}};
  for (const auto& [value, digits] : cases)
    EXPECT_EQ(NumberUtil::GetNumbeOfDigit(value), digits) << value.ToString();
}

struct TextCase {
  BigInteger value;
  std::string inGame;
  std::string shop;
};

// In-game text cuts to three significant digits and drops trailing zeros; shop text keeps the
// zeros and rounds from five digits on, so 12350 is 12.3K in one and 12.4K in the other. Suffixes
// advance every three digits, with letter pairs from aa at 10^15: ba is 26 groups later, at 10^93,
// and zz ends just below 10^2043. Beyond that the game shows the leading digits with a plus sign
// and the shop an infinity sign.
TEST(NumberUtil, InGameAndShopTexts) {
  const TextCase cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1K", "1.00K"},
      {1001, "1K", "1.00K"},
      {1234, "1.23K", "1.23K"},
      {1239, "1.23K", "1.23K"},
      {9999, "9.99K", "9.99K"},  // four digits: the shop keeps three and has nothing to round
      {12345, "12.3K", "12.3K"},
      {12349, "12.3K", "12.3K"},
      {12350, "12.3K", "12.4K"},
      {99999, "99.9K", "100K"},
      {120000, "120K", "120K"},
      {123500, "123K", "124K"},
      {999999, "999K", "1000K"},  // rounding carries past the group
      {1000000, "1M", "1.00M"},
      {1050000, "1.05M", "1.05M"},
      {Ten(12), "1T", "1.00T"},
      {Ten(14) - 1, "99.9T", "100T"},
      {Ten(15) - 1, "999T", "1000T"},
      {Ten(15), "1aa", "1.00aa"},
      {Ten(18), "1ab", "1.00ab"},
      {N("18446744073709551615"), "18.4ab", "18.4ab"},  // the largest value of one machine word
      {N("18446744073709551616"), "18.4ab", "18.4ab"},
      {N("99999999999999999999"), "99.9ab", "100ab"},
      {Ten(93), "1ba", "1.00ba"},
      {Digits(2043), "300zz", "300zz"},
      {Ten(2043) - 1, "999zz", "1000zz"},
      {Ten(2043), "1+", "\u221E"},
      {Digits(2500), "3+", "\u221E"},
  };
  const DefaultBigIntegerFormatter formatter;
  for (const auto& c : cases) {
    // A failure is labelled with the digit count, as the values themselves can run to thousands of
    // digits.
    const std::string digits = std::to_string(NumberUtil::GetNumbeOfDigit(c.value)) + " digits";
    EXPECT_EQ(NumberUtil::ToFriendlyString(c.value), c.inGame) << digits;
    EXPECT_EQ(formatter.Format(c.value), c.shop) << digits;
  }
}

// Integer arguments must not slip into the float overload, which would write two decimals. The
// largest unsigned 64-bit value must also stay positive on its way.
TEST(NumberUtil, MachineIntegersTakeTheIntegerText) {
  EXPECT_EQ(NumberUtil::ToFriendlyString(5000), "5K");
  EXPECT_EQ(NumberUtil::ToFriendlyString(int64_t{123456789}), "123M");
  EXPECT_EQ(NumberUtil::ToFriendlyString(uint64_t{18446744073709551615u}), "18.4ab");
}

// Grouping and suffixes apply to positive values only, so -1234567 is written in full and not as
// -1.23M.
TEST(NumberUtil, NegativeValuesKeepAllTheirDigitsInGame) {
  EXPECT_EQ(NumberUtil::ToFriendlyString(BigInteger(-42)), "-42");
  EXPECT_EQ(NumberUtil::ToFriendlyString(BigInteger(-1234567)), "-1234567");
}

// The mantissa is rounded to two decimals, with ties going up, and the exponent has at least three
// digits. 99999 rounds to 10.00, which has to carry into 1.00e+005.
TEST(NumberUtil, ScientificText) {
  const std::pair<BigInteger, std::string> cases[] = {
      {999, "999"},         {-5000, "-5000"},        {12345, "1.23e+004"},     {12350, "1.24e+004"},
      {99999, "1.00e+005"}, {Ten(600), "1.00e+600"}, {Ten(1500), "1.00e+1500"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberUtil::ToScientificString(value), text);
}

// The rate is multiplied by 1,000 before the fixed-point factor is taken out: 5,000,000 x 1,000 /
// 10^10 = 0.5.
TEST(NumberUtil, RatePerSecondText) {
  // Argument: fixed-point rate per millisecond.
  const std::pair<BigInteger, std::string> cases[] = {
      {0, "0"},
      {5'000'000, "0.5"},          // 0.5 per second
      {1'234'560, "0.123"},        // 0.123456 per second, three significant digits
      {20'000'000, "2"},           // whole units take the in-game text
      {N("15000000000"), "1.5K"},  // 1.5 per ms
  };
  for (const auto& [rate, text] : cases) EXPECT_EQ(NumberUtil::ToSecondAsUnitString(rate), text);
}

TEST(NumberUtil, FloatTexts) {
  EXPECT_EQ(NumberUtil::ToFriendlyString(1.5f), "1.50");
  EXPECT_EQ(NumberUtil::ToFriendlyString(0.125f), "0.13");  // an exact tie rounds away from zero
  EXPECT_EQ(NumberUtil::ToFriendlyString(2.675f), "2.67");  // 2.67499995...: below the tie
  EXPECT_EQ(NumberUtil::ToFriendlyString(-0.125f), "-0.13");
  EXPECT_EQ(NumberUtil::ToFriendlyString(9.999f), "10.00");
  // With three digits, the exponent form starts at 1,000 and below 0.0001. Rounding comes before
  // trailing zeros are dropped, so 0.9996 becomes 1.00 and then 1.
  EXPECT_EQ(FloatText::General(1234.5f, 3), "1.23E+03");
  EXPECT_EQ(FloatText::General(0.0001234f, 3), "0.000123");
  EXPECT_EQ(FloatText::General(0.00001234f, 3), "1.23E-05");
  EXPECT_EQ(FloatText::General(0.9996f, 3), "1");
  EXPECT_EQ(FloatText::General(std::nanf(""), 3), "NaN");
}

// The integer form is value x rate / 10^10, cut towards zero: 7 x 1.5 = 10.5 gives 10, and -7
// gives -10. The float form overflows to infinity and yields NaN for a negative value, so callers
// with negative amounts need the integer form.
TEST(AttributeScale, IntegerAndFloatForms) {
  EXPECT_EQ(AttributeScale::ScaleBy(BigInteger(7), N("15000000000")), 10);
  EXPECT_EQ(AttributeScale::ScaleBy(BigInteger(-7), N("15000000000")), -10);
  EXPECT_EQ(AttributeScale::ScaleBy(BigInteger(123), 1000), 0);  // an int literal takes the integer form
  EXPECT_FLOAT_EQ(AttributeScale::ScaleBy(N("25000000000"), 1.0f), 2.5f);
  EXPECT_FLOAT_EQ(AttributeScale::ScaleBy(Ten(300), 1.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(AttributeScale::ScaleBy(BigInteger(0), 3.0f), 0.0f);
  EXPECT_TRUE(std::isnan(AttributeScale::ScaleBy(BigInteger(-5), 1.0f)));
}

// Bytes are two's complement, lowest first, in the shortest form that keeps the sign. 128 needs a
// second byte of 0x00, because 0x80 alone reads as -128. A default-constructed array reads back as
// 0.
TEST(BigIntegerByteArray, StoredFormRoundTrips) {
  const std::pair<BigInteger, std::vector<uint8_t>> cases[] = {
      {0, {0x00}},  {127, {0x7F}},  {128, {0x80, 0x00}}, {255, {0xFF, 0x00}},
      {-1, {0xFF}}, {-128, {0x80}}, {-129, {0x7F, 0xFF}}};
  for (const auto& [value, bytes] : cases) {
    EXPECT_EQ(BigIntegerByteArray(value).bytes, bytes) << value.ToString();
    EXPECT_EQ(BigIntegerByteArray(bytes).ToBigInteger(), value);
  }
  EXPECT_EQ(BigIntegerByteArray(Ten(30)).ToBigInteger(), Ten(30));
  EXPECT_EQ(BigIntegerByteArray().ToBigInteger(), 0);
}

}  // namespace
}  // namespace Velmora::Mintwell

/*
 * Checks the text that NumberFormat::ToString gives for doubles, floats, big integers and 64-bit
 * integers. A format is either one letter with an optional precision, such as F2, or a pattern of
 * digit places, such as #,##0.00. Tables of cases feed two parameterized fixtures, one for doubles
 * and one for BigInteger, while plain tests cover floats, non-finite values, int64_t and rejected
 * formats. No case depends on another, so rows can be added or moved freely.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Platform/Core/Exceptions.h"
#include "Platform/Numbers/NumberFormat.h"

namespace Velmora::Platform {
namespace {

// One row of a table. The pointers refer to string literals, which live for the whole program, so
// copying a row is cheap and leaves nothing dangling.
struct DoubleCase {
  double value;
  const char* format;
  const char* expected;
};

class DoubleFormat : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleFormat, Writes) {
  const auto& c = GetParam();
  // The streamed value and format name the row on failure, since every row runs under the same
  // test name and differs only by its index.
  EXPECT_EQ(NumberFormat::ToString(c.value, c.format), c.expected) << c.value << " as " << c.format;
}

// Halves go away from zero: 2.5 as F0 gives 3 and 0.125 as F2 gives 0.13, where rounding to even
// would give 2 and 0.12. F alone means two decimals. Rounding comes before grouping, so 999.5 as
// N0 first carries to 1000 and then gets its comma.
INSTANTIATE_TEST_SUITE_P(
    Fixed, DoubleFormat,
    ::testing::Values(DoubleCase{1.5, "F2", "1.50"}, DoubleCase{1.5, "F", "1.50"}, DoubleCase{2.5, "F0", "3"},
                      DoubleCase{0.125, "F2", "0.13"}, DoubleCase{-1.5, "F1", "-1.5"},
                      // A negative value that rounds to zero shows no sign.
                      DoubleCase{-0.001, "F2", "0.00"}, DoubleCase{-0.0, "F1", "0.0"},
                      DoubleCase{1e20, "F2", "100000000000000000000.00"}, DoubleCase{0.0046, "F2", "0.00"},
                      DoubleCase{999.996, "F2", "1000.00"}, DoubleCase{1234567.891, "N2", "1,234,567.89"},
                      DoubleCase{999.5, "N0", "1,000"}, DoubleCase{-1234.5, "N1", "-1,234.5"}));

// Three significant digits, as the shop's price text rounds them: the value counts as the decimal
// it was written as, so 12.35 goes up although its double lies just below.
INSTANTIATE_TEST_SUITE_P(
    General, DoubleFormat,
    ::testing::Values(DoubleCase{1.23, "G3", "1.23"}, DoubleCase{12.34, "G3", "12.3"},
                      DoubleCase{12.35, "G3", "12.4"}, DoubleCase{123.45, "G3", "123"},
                      DoubleCase{99.99, "G3", "100"}, DoubleCase{999.99, "G3", "1E+03"},
                      DoubleCase{1.0, "G3", "1"}, DoubleCase{0.00001234, "G3", "1.23E-05"},
                      DoubleCase{0.0001234, "g3", "0.000123"}, DoubleCase{0.1 + 0.2, "G15", "0.3"},
                      DoubleCase{0.1 + 0.2, "G17", "0.30000000000000004"},
                      // Without a precision: the shortest text that reads back as the same double.
                      DoubleCase{0.1 + 0.2, "G", "0.30000000000000004"}, DoubleCase{1.23, "G", "1.23"},
                      DoubleCase{12.3, "", "12.3"}, DoubleCase{123.0, "R", "123"}, DoubleCase{0.0, "G", "0"},
                      DoubleCase{1e14, "G", "100000000000000"}, DoubleCase{1e15, "G", "1E+15"},
                      DoubleCase{123456789012345680.0, "G", "1.2345678901234568E+17"},
                      DoubleCase{0.0001, "G", "0.0001"}, DoubleCase{0.00001, "G", "1E-05"},
                      DoubleCase{-2.5, "G", "-2.5"}));

// The exponent has a sign and at least three digits, and its letter keeps the case of the format.
// A mantissa that rounds up to ten is shifted: -9.996 becomes -10.00 and then -1.00e+001. Percent
// scales by 100 before it rounds, so 0.12345 turns into 12.345 and, at the default two decimals,
// 12.35.
INSTANTIATE_TEST_SUITE_P(
    ScientificAndPercent, DoubleFormat,
    ::testing::Values(DoubleCase{12345.0, "e2", "1.23e+004"}, DoubleCase{12345.0, "E", "1.234500E+004"},
                      DoubleCase{0.000123, "e1", "1.2e-004"}, DoubleCase{0.0, "e2", "0.00e+000"},
                      DoubleCase{-9.996, "e2", "-1.00e+001"}, DoubleCase{0.5, "P00", "50 %"},
                      DoubleCase{1.0, "P0", "100 %"}, DoubleCase{0.005, "P0", "1 %"},
                      DoubleCase{0.12345, "P", "12.35 %"}, DoubleCase{12.5, "P0", "1,250 %"},
                      DoubleCase{-0.25, "P0", "-25 %"}));

// A 0 writes its digit place even when empty, while a # leaves out a zero that carries no value,
// so 0.0 under a lone # is the empty string. The percent sign multiplies by 100 as well as being
// printed: 0.256 becomes 25.6 and then 26%. Text in quotes, a character after a backslash and a
// letter such as x are copied as they are.
INSTANTIATE_TEST_SUITE_P(Custom, DoubleFormat,
                         ::testing::Values(DoubleCase{0.4, "0.##", "0.4"}, DoubleCase{2.0, "0.##", "2"},
                                           DoubleCase{12.345, "0.##", "12.35"},
                                           DoubleCase{0.004, "0.##", "0"}, DoubleCase{-0.004, "0.##", "0"},
                                           DoubleCase{-1.5, "0.##", "-1.5"},
                                           DoubleCase{1234.5, "#,##0.00", "1,234.50"},
                                           DoubleCase{0.5, "#.##", ".5"}, DoubleCase{0.0, "#", ""},
                                           DoubleCase{5.0, "000", "005"}, DoubleCase{12.3, ".00", "12.30"},
                                           DoubleCase{0.256, "0%", "26%"},
                                           DoubleCase{3.0, "0 'pcs'", "3 pcs"}, DoubleCase{3.0, "\\#0", "#3"},
                                           DoubleCase{1.5, "x0.0x", "x1.5x"}));

// 0.1f widened to double is about 0.10000000149, so the shortest text has to be sought among
// floats to give 0.1. The switch to an exponent also comes earlier than for doubles: 1e7f is
// already 1E+07, while the double 1e14 is still written out.
TEST(NumberFormatTest, FloatsUseTheirOwnShortestText) {
  EXPECT_EQ(NumberFormat::ToString(0.1f, "G"), "0.1");
  EXPECT_EQ(NumberFormat::ToString(0.1f, ""), "0.1");
  EXPECT_EQ(NumberFormat::ToString(1e7f, "G"), "1E+07");
  EXPECT_EQ(NumberFormat::ToString(1234567.0f, "G"), "1234567");
  EXPECT_EQ(NumberFormat::ToString(1.1f, "R"), "1.1");
  // With a precision the float counts as its double, taken to 15 digits.
  EXPECT_EQ(NumberFormat::ToString(0.5f, "G3"), "0.5");
  EXPECT_EQ(NumberFormat::ToString(0.123456f, "G3"), "0.123");
  EXPECT_EQ(NumberFormat::ToString(0.49999997f, "G3"), "0.5");  // a rate computed through logarithms
  EXPECT_EQ(NumberFormat::ToString(0.0f, "G3"), "0");
  EXPECT_EQ(NumberFormat::ToString(1.5f, "F2"), "1.50");
  EXPECT_EQ(NumberFormat::ToString(0.1f, "F2"), "0.10");
  EXPECT_EQ(NumberFormat::ToString(0.4f, "0.##"), "0.4");
  // Taken to 15 digits this float is 0.00499999988824129, so two decimals round it down to zero.
  // The double 12.345 in the table above goes up because it counts as the decimal it was written
  // as.
  EXPECT_EQ(NumberFormat::ToString(0.005f, "0.##"), "0");  // the float lies below 0.005
}

// NaN and the infinities come out as words whatever the precision or pattern asks for, and only
// the sign of an infinity is kept.
TEST(NumberFormatTest, NonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<double>::quiet_NaN(), "F2"), "NaN");
  EXPECT_EQ(NumberFormat::ToString(inf, "G"), "Infinity");
  EXPECT_EQ(NumberFormat::ToString(-inf, "0.##"), "-Infinity");
  EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<float>::infinity(), "G3"), "Infinity");
  // The format is checked even when the value would not need it, so a bad format cannot hide
  // behind an infinite value.
  EXPECT_THROW(NumberFormat::ToString(inf, "X"), FormatException);
}

struct IntegerCase {
  // Small literals convert to BigInteger, so they share one table with powers far beyond 64 bits.
  BigInteger value;
  const char* format;
  const char* expected;
};

class IntegerFormat : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerFormat, Writes) {
  const auto& c = GetParam();
  EXPECT_EQ(NumberFormat::ToString(c.value, c.format), c.expected)
      << c.value.ToString() << " as " << c.format;
}

// Rounding works on the exact digits, not through a double, which could not hold 10^1000. Five
// times that power less one is a 4 followed by 1000 nines, and at e2 it carries up to 5.00e+1000.
// G without a precision writes every digit of an integer, whereas the double 1e15 changes to an
// exponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerFormat,
    ::testing::Values(IntegerCase{12345, "e2", "1.23e+004"}, IntegerCase{1000, "e2", "1.00e+003"},
                      IntegerCase{12350, "e2", "1.24e+004"}, IntegerCase{999999, "e2", "1.00e+006"},
                      IntegerCase{-12345, "e2", "-1.23e+004"}, IntegerCase{0, "e2", "0.00e+000"},
                      IntegerCase{BigInteger::Pow(10, 300), "e2", "1.00e+300"},
                      IntegerCase{BigInteger::Pow(10, 1000) * 5 - 1, "e2", "5.00e+1000"},
                      IntegerCase{42, "D5", "00042"}, IntegerCase{-42, "D", "-42"}, IntegerCase{0, "D", "0"},
                      IntegerCase{BigInteger::Pow(10, 20), "G", "100000000000000000000"},
                      IntegerCase{BigInteger::Pow(10, 20), "", "100000000000000000000"},
                      IntegerCase{12345, "G3", "1.23E+04"}, IntegerCase{1234567, "N0", "1,234,567"},
                      IntegerCase{1234567, "#,##0", "1,234,567"}, IntegerCase{7, "F2", "7.00"}));

TEST(NumberFormatTest, SixtyFourBitIntegers) {
  // The smallest value is built as -9223372036854775807 - 1 because its magnitude does not fit in
  // a signed 64-bit literal. For the same reason, negating it before writing the digits would
  // overflow.
  EXPECT_EQ(NumberFormat::ToString(int64_t{-9223372036854775807LL - 1}, "D"), "-9223372036854775808");
  EXPECT_EQ(NumberFormat::ToString(12345, "e2"), "1.23e+004");
  EXPECT_EQ(NumberFormat::ToString(5, "D3"), "005");
}

TEST(NumberFormatTest, BadFormatsThrow) {
  // A lone X is read as a format letter and refused, although an x inside a longer pattern is
  // plain text. The others fail on an unsupported letter, a precision of 100, a section separator,
  // an open quote and a backslash with nothing after it.
  for (const char* format : {"X", "C2", "F100", "0;0", "'abc", "0\\"}) {
    EXPECT_THROW(NumberFormat::ToString(1.5, format), FormatException) << format;
  }
  EXPECT_THROW(NumberFormat::ToString(1.5, "D"), FormatException);  // integers only
  EXPECT_THROW(NumberFormat::ToString(BigInteger(5), "R2"), FormatException);
}

}  // namespace
}  // namespace Velmora::Platform

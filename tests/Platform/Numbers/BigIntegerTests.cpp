/*
 * Checks an integer of unlimited size against results written as decimal text, because the
 * interesting values don't fit a built-in type. Tables of cases cover arithmetic, conversion from
 * and to double, the byte form and fast comparisons; single tests cover errors, moves, aliasing
 * and hashing. Many cases sit at the edge of 64 or 128 bits, where a value starts to need more
 * storage. The tests rely on Parse, Pow and ToString to build and compare values, so a fault in
 * one of those can show up in many places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

#include "Platform/Core/Exceptions.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Platform {
namespace {

// Short form for values too large for a literal. Bad text throws a FormatException.
BigInteger Big(const char* text) { return BigInteger::Parse(text); }

struct ArithmeticCase {
  const char* a;
  char op;
  const char* b;
  const char* expected;
};

class BigIntegerArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

// The operands are named constants, so this runs the operators on values that must stay unchanged.
// The next test covers temporaries.
TEST_P(BigIntegerArithmetic, MatchesExpected) {
  const auto& c = GetParam();
  const BigInteger a = Big(c.a);
  const BigInteger b = Big(c.b);
  BigInteger result;
  switch (c.op) {
    case '+':
      result = a + b;
      break;
    case '-':
      result = a - b;
      break;
    case '*':
      result = a * b;
      break;
    case '/':
      result = a / b;
      break;
    case '%':
      result = a % b;
      break;
  }
  EXPECT_EQ(result.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
}

// The first three rows step over the ends of the signed and unsigned 64-bit ranges, where a carry
// or borrow has to reach a new limb. The large product is (10^20 - 1)^2 = 10^40 - 2 x 10^20 + 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigIntegerArithmetic,
    ::testing::Values(ArithmeticCase{"9223372036854775807", '+', "1", "9223372036854775808"},
                      ArithmeticCase{"-9223372036854775808", '-', "1", "-9223372036854775809"},
                      ArithmeticCase{"18446744073709551615", '+', "1", "18446744073709551616"},
                      ArithmeticCase{"5", '-', "12", "-7"},
                      ArithmeticCase{"99999999999999999999", '*', "99999999999999999999",
                                     "9999999999999999999800000000000000000001"},
                      ArithmeticCase{"-3", '*', "4", "-12"},
                      // Division and remainder truncate toward zero; the remainder takes the dividend's sign.
                      ArithmeticCase{"7", '/', "2", "3"}, ArithmeticCase{"-7", '/', "2", "-3"},
                      ArithmeticCase{"7", '/', "-2", "-3"}, ArithmeticCase{"-7", '/', "-2", "3"},
                      ArithmeticCase{"7", '%', "2", "1"}, ArithmeticCase{"-7", '%', "2", "-1"},
                      ArithmeticCase{"7", '%', "-2", "1"}, ArithmeticCase{"-7", '%', "-2", "-1"},
                      ArithmeticCase{"1", '/', "3", "0"}, ArithmeticCase{"-1", '/', "3", "0"},
                      // Fixed point: 1.5 x 2.5 at scale 10^10.
                      ArithmeticCase{"37500000000000000000", '/', "10000000000", "3750000000"}));

// Temporaries take the in-place overloads; the results must not depend on which one runs.
TEST(BigIntegerTest, TemporaryAndBuiltInOperands) {
  const BigInteger a = BigInteger::Pow(10, 20);
  const BigInteger b = 3;
  EXPECT_EQ((a * b / BigInteger(10000000000LL)).ToString(), "30000000000");
  // The temporary is on the left and is smaller than what is taken from it, so an in-place
  // subtraction has to change the sign as well.
  EXPECT_EQ((BigInteger(7) - a).ToString(), "-99999999999999999993");
  EXPECT_EQ(7 - b, 4);
  EXPECT_EQ(b - 7, -4);
  // 10^20 leaves 1 when divided by 3, so adding 1 makes the remainder 2.
  EXPECT_EQ((a + 1) % b, 2);
  EXPECT_EQ(100 / b, 33);
  EXPECT_EQ(-(a * a) / a, -a);
  BigInteger moved = BigInteger::Pow(2, 70);
  // The cast makes the left operand a temporary, so its storage may be reused for the sum. 2^70
  // ends in 424, and adding 3 gives 427.
  const BigInteger sum = std::move(moved) + b;
  EXPECT_EQ(sum.ToString(), "1180591620717411303427");
}

TEST(BigIntegerTest, DivisionByZeroThrows) {
  BigInteger a = 5;
  EXPECT_THROW(a / BigInteger(0), DivideByZeroException);
  EXPECT_THROW(a % BigInteger(0), DivideByZeroException);
  EXPECT_THROW(a * BigInteger::Pow(10, 40) / BigInteger(0), DivideByZeroException);  // on a temporary
  try {
    // Division in place must check the divisor before it writes anything; the check after the
    // catch relies on that.
    a /= BigInteger(0);
    FAIL();
  } catch (const DivideByZeroException& e) {
    EXPECT_STREQ(e.what(), "Attempted to divide by zero.");
  }
  EXPECT_EQ(a, 5);  // untouched after the failed division
}

TEST(BigIntegerTest, UnaryAndStepOperators) {
  // Steps from -1 to 0 and back, where the sign disappears and returns. Zero must come out as
  // plain zero, also when it is negated.
  BigInteger a = -1;
  EXPECT_EQ(++a, 0);
  EXPECT_EQ(--a, -1);
  EXPECT_EQ(-a, 1);
  EXPECT_EQ(-BigInteger(0), 0);
  EXPECT_EQ(BigInteger::Abs(Big("-123456789012345678901234567890")).ToString(),
            "123456789012345678901234567890");
  EXPECT_EQ(BigInteger::Pow(10, 30).ToString(), "1000000000000000000000000000000");
  EXPECT_EQ(BigInteger::Pow(-2, 3), -8);
  EXPECT_EQ(BigInteger::Pow(7, 0), 1);
  EXPECT_EQ(BigInteger::Min(-3, 2), -3);
  EXPECT_EQ(BigInteger::Max(-3, 2), 2);
}

TEST(BigIntegerTest, ComparisonOrdersBySignedValue) {
  const BigInteger huge = BigInteger::Pow(10, 40);
  // The left side has by far the larger magnitude but is the smaller number, so a comparison by
  // size alone would get this wrong.
  EXPECT_LT(-huge, BigInteger(-1));
  EXPECT_LT(BigInteger(-1), BigInteger(0));
  EXPECT_LT(BigInteger(0), huge);
  EXPECT_GT(huge, BigInteger(std::numeric_limits<int64_t>::max()));
  EXPECT_EQ(huge <=> huge, std::strong_ordering::equal);
  EXPECT_NE(huge, huge + 1);
  EXPECT_EQ(BigInteger(3).Sign(), 1);
  EXPECT_EQ(BigInteger(-3).Sign(), -1);
  EXPECT_TRUE(BigInteger().IsZero());
  EXPECT_EQ(BigInteger(), 0);
}

TEST(BigIntegerTest, SixtyFourBitConversions) {
  const int64_t min = std::numeric_limits<int64_t>::min();
  const int64_t max = std::numeric_limits<int64_t>::max();
  // The cast names the constructor's argument type, whichever built-in type int64_t stands for on
  // the platform.
  EXPECT_EQ(BigInteger(static_cast<long long>(min)).ToString(), "-9223372036854775808");
  EXPECT_EQ(BigInteger(static_cast<long long>(max)).ToInt64(), max);
  EXPECT_EQ(BigInteger(static_cast<long long>(min)).ToInt64(), min);
  EXPECT_EQ(BigInteger(std::numeric_limits<unsigned long long>::max()).ToString(), "18446744073709551615");
  EXPECT_EQ(BigInteger(std::numeric_limits<unsigned int>::max()).ToString(), "4294967295");
  EXPECT_EQ(static_cast<int64_t>(BigInteger(-42)), -42);

  // One past either end of the range. Both must be reported as not fitting, and the conversion
  // must throw instead of wrapping round to the other end.
  const BigInteger above = BigInteger(static_cast<long long>(max)) + 1;
  const BigInteger below = BigInteger(static_cast<long long>(min)) - 1;
  EXPECT_FALSE(above.FitsInt64());
  EXPECT_FALSE(below.FitsInt64());
  EXPECT_THROW(above.ToInt64(), OverflowException);
  EXPECT_THROW(below.ToInt64(), OverflowException);
}

struct FromDoubleCase {
  double value;
  const char* expected;
};

class BigIntegerFromDouble : public ::testing::TestWithParam<FromDoubleCase> {};

TEST_P(BigIntegerFromDouble, TakesExactIntegerPart) {
  EXPECT_EQ(BigInteger(GetParam().value).ToString(), GetParam().expected) << GetParam().value;
}

// The fraction is cut off toward zero, so -1.9 gives -1 and not -2. The last literal, -(2^53 + 1),
// has no double of its own and is already rounded to ...992 before the constructor sees it.
INSTANTIATE_TEST_SUITE_P(Cases, BigIntegerFromDouble,
                         ::testing::Values(FromDoubleCase{0.0, "0"}, FromDoubleCase{-0.0, "0"},
                                           FromDoubleCase{0.999, "0"}, FromDoubleCase{1.9, "1"},
                                           FromDoubleCase{-1.9, "-1"},
                                           FromDoubleCase{1e20, "100000000000000000000"},
                                           // 0.1 * 10^23 is not exact in binary: the exact value is kept.
                                           FromDoubleCase{1e23, "99999999999999991611392"},
                                           FromDoubleCase{-9007199254740993.0, "-9007199254740992"}));

TEST(BigIntegerTest, FromDoubleRejectsNaNAndInfinity) {
  // NaN and the infinities have no integer part, so construction throws instead of picking a
  // value.
  EXPECT_THROW(BigInteger{std::numeric_limits<double>::quiet_NaN()}, OverflowException);
  EXPECT_THROW(BigInteger{std::numeric_limits<double>::infinity()}, OverflowException);
  EXPECT_THROW(BigInteger(-std::numeric_limits<double>::infinity()), OverflowException);
}

struct ToDoubleCase {
  BigInteger value;
  double expected;
};

class BigIntegerToDouble : public ::testing::TestWithParam<ToDoubleCase> {};

// Compares for exact equality, since rounding to nearest with ties to even leaves one right answer
// for each value.
TEST_P(BigIntegerToDouble, RoundsToNearestEven) {
  EXPECT_EQ(GetParam().value.ToDouble(), GetParam().expected) << GetParam().value.ToString();
}

// The edges used below: above 2^53 doubles no longer hold every integer, 2^64 is the first value
// that needs a second 64-bit limb, and 2^1024 is just past the range of double.
const BigInteger kTwo53 = BigInteger::Pow(2, 53);
const BigInteger kTwo64 = BigInteger::Pow(2, 64);
const BigInteger kTwo1024 = BigInteger::Pow(2, 1024);

// 2^53 + 1 lies halfway between 2^53 and 2^53 + 2, and 2^53 + 3 halfway between 2^53 + 2 and 2^53
// + 4; the neighbour with the even mantissa wins. Just above 2^64 neighbours are 4096 apart, so an
// offset of 2048 is a tie, and the extra 1 in the lowest limb has to be noticed to round up.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigIntegerToDouble,
    ::testing::Values(ToDoubleCase{0, 0.0}, ToDoubleCase{-5, -5.0},
                      ToDoubleCase{kTwo53 + 1, 9007199254740992.0},  // tie, down to even
                      ToDoubleCase{kTwo53 + 3, 9007199254740996.0},  // tie, up to even
                      // Above one limb the ulp at 2^64 is 2^12: a tie goes to even, one more rounds up.
                      ToDoubleCase{kTwo64 + BigInteger::Pow(2, 11), 18446744073709551616.0},
                      ToDoubleCase{kTwo64 + BigInteger::Pow(2, 11) + 1, 18446744073709555712.0},
                      ToDoubleCase{-(kTwo64 + BigInteger::Pow(2, 11) + 1), -18446744073709555712.0},
                      ToDoubleCase{-(kTwo64 - 1), -18446744073709551616.0},  // one limb, rounded
                      ToDoubleCase{BigInteger::Pow(10, 300), 1e300},
                      ToDoubleCase{kTwo1024 - BigInteger::Pow(2, 971), std::numeric_limits<double>::max()},
                      // Half an ulp above the largest double ties to even, which is infinity.
                      ToDoubleCase{kTwo1024 - BigInteger::Pow(2, 970), HUGE_VAL},
                      ToDoubleCase{BigInteger::Pow(10, 309), HUGE_VAL},
                      ToDoubleCase{-BigInteger::Pow(10, 5000), -HUGE_VAL}));

TEST(BigIntegerTest, DecimalTextRoundTrips) {
  for (const char* text :
       {"0", "-1", "42", "-9223372036854775809", "123456789012345678901234567890123456789"}) {
    EXPECT_EQ(Big(text).ToString(), text);
  }
  EXPECT_EQ(BigInteger::Pow(10, 300).ToString(), "1" + std::string(300, '0'));
  // A plus sign, leading zeros and a negative zero can be read but are not written back, so these
  // inputs don't round-trip as text.
  EXPECT_EQ(Big("+5"), 5);
  EXPECT_EQ(Big("-0").ToString(), "0");
  EXPECT_EQ(Big("007"), 7);
}

TEST(BigIntegerTest, BadTextIsRejected) {
  // Spaces, a second sign, hex, exponents and fractions are all refused. The last entry is a digit
  // outside ASCII, which must not count as one.
  for (const char* text : {"", "-", "+", "12a", " 1", "1 ", "1.5", "--1", "+-1", "0x10", "1e5", "١"}) {
    EXPECT_THROW(BigInteger::Parse(text), FormatException) << '"' << text << '"';
    BigInteger kept = 9;
    EXPECT_FALSE(BigInteger::TryParse(text, kept)) << '"' << text << '"';
    // A failed TryParse must leave the caller's value alone.
    EXPECT_EQ(kept, 9);
  }
  try {
    BigInteger::Parse("12a");
    FAIL();
  } catch (const FormatException& e) {
    // The message has to quote the refused text, so that a log shows what was wrong.
    EXPECT_NE(std::string(e.what()).find("12a"), std::string::npos) << e.what();
  }
  BigInteger parsed;
  EXPECT_TRUE(BigInteger::TryParse("-17", parsed));
  EXPECT_EQ(parsed, -17);
}

TEST(BigIntegerTest, LogarithmsStayAccurateForHugeValues) {
  EXPECT_EQ(BigInteger::Log10(1), 0.0);
  EXPECT_EQ(BigInteger::Log10(1000), 3.0);
  // Display code floors these, so exact powers of ten must not fall just below the integer.
  for (unsigned long e : {15UL, 60UL, 100UL, 300UL, 512UL, 1024UL, 2048UL}) {
    // A result a hair below 15 would floor to 14 and make a number look one digit shorter than it
    // is.
    EXPECT_EQ(std::floor(BigInteger::Log10(BigInteger::Pow(10, e))), static_cast<double>(e)) << e;
  }
  EXPECT_NEAR(BigInteger::Log10(BigInteger::Pow(10, 5000)), 5000.0, 1e-9);
  EXPECT_NEAR(BigInteger::Log10(BigInteger::Pow(10, 5000) * 3), 5000.0 + std::log10(3.0), 1e-9);
  EXPECT_NEAR(BigInteger::Log(BigInteger::Pow(10, 5000)), 5000.0 * std::log(10.0), 1e-8);
  EXPECT_NEAR(BigInteger::Log(BigInteger(10000000000LL)), std::log(1e10), 1e-12);
  // Zero gives minus infinity and negative values give NaN, as with the standard logarithm
  // functions; nothing is thrown.
  EXPECT_EQ(BigInteger::Log10(0), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(BigInteger::Log(0), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(BigInteger::Log10(-1)));
  EXPECT_TRUE(std::isnan(BigInteger::Log(-BigInteger::Pow(10, 400))));
}

// The bytes are in two's complement, lowest byte first.
struct BytesCase {
  BigInteger value;
  std::vector<uint8_t> bytes;
};

class BigIntegerBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(BigIntegerBytes, FewestTwosComplementBytesBothWays) {
  const auto& c = GetParam();
  EXPECT_EQ(c.value.ToByteArray(), c.bytes) << c.value.ToString();
  EXPECT_EQ(BigInteger::FromByteArray(c.bytes), c.value) << c.value.ToString();
  // Read over an earlier value of another sign and size.
  BigInteger over = -BigInteger::Pow(10, 40);
  // Anything left over from the longer negative value, a limb or the sign, would make the
  // comparison fail.
  over.AssignByteArray(c.bytes);
  EXPECT_EQ(over, c.value) << c.value.ToString();
}

// The top bit of the last byte is the sign. 128 is 0x80, which alone would read as -128, so a 0x00
// follows it, while -128 itself needs one byte. -129 is 0xFF7F in 16 bits, stored as 7F FF. The
// same rule gives the largest unsigned 64-bit value a ninth byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigIntegerBytes,
    ::testing::Values(BytesCase{0, {0x00}}, BytesCase{127, {0x7F}}, BytesCase{128, {0x80, 0x00}},
                      BytesCase{255, {0xFF, 0x00}}, BytesCase{256, {0x00, 0x01}}, BytesCase{-1, {0xFF}},
                      BytesCase{-128, {0x80}}, BytesCase{-129, {0x7F, 0xFF}}, BytesCase{-256, {0x00, 0xFF}},
                      BytesCase{-32768, {0x00, 0x80}}, BytesCase{-32769, {0xFF, 0x7F, 0xFF}},
                      BytesCase{BigInteger(std::numeric_limits<unsigned long long>::max()),
                                {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
                      BytesCase{BigInteger(static_cast<long long>(std::numeric_limits<int64_t>::min())),
                                {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}}));

TEST(BigIntegerTest, ByteFormEdgeReads) {
  // No bytes at all read as zero, although zero itself is written as one byte.
  EXPECT_EQ(BigInteger::FromByteArray({}), 0);
  // Redundant sign bytes still read as the same value.
  EXPECT_EQ(BigInteger::FromByteArray({0x01, 0x00, 0x00}), 1);
  EXPECT_EQ(BigInteger::FromByteArray({0xFF, 0xFF, 0xFF}), -1);
  for (const BigInteger& v : {BigInteger::Pow(10, 30), -BigInteger::Pow(10, 30), BigInteger::Pow(2, 127),
                              -BigInteger::Pow(2, 127), -BigInteger::Pow(2, 127) - 1}) {
    EXPECT_EQ(BigInteger::FromByteArray(v.ToByteArray()), v) << v.ToString();
  }
  // 2^127 would set the top bit of the 16th byte, so it takes a 17th to stay positive. -2^127 is
  // exactly the lowest value that 16 bytes can hold.
  EXPECT_EQ(BigInteger::Pow(2, 127).ToByteArray().size(), 17u);
  EXPECT_EQ((-BigInteger::Pow(2, 127)).ToByteArray().size(), 16u);
}

TEST(BigIntegerTest, EqualValuesHashEqual) {
  const BigInteger a = BigInteger::Pow(10, 40) - 1;
  const BigInteger b = Big("9999999999999999999999999999999999999999");
  // The same number reached by subtraction and by parsing. The hash may depend on the value alone,
  // not on how it was made.
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_NE(BigInteger(5).Hash(), BigInteger(-5).Hash());
  std::unordered_set<BigInteger> set{a, 0, -1, BigInteger::Pow(2, 64)};
  EXPECT_EQ(set.count(b), 1u);
  // Subtracting 1 drops the value to a single limb and adding 1 brings the second back, so the
  // lookup would fail if storage left from earlier steps entered the hash.
  EXPECT_EQ(set.count(BigInteger::Pow(2, 64) - 1 + 1), 1u);
  EXPECT_EQ(set.count(1), 0u);
}

TEST(BigIntegerTest, MovedFromValueStaysUsable) {
  BigInteger source = BigInteger::Pow(10, 50);
  BigInteger target(std::move(source));
  EXPECT_EQ(target, BigInteger::Pow(10, 50));
  // Adding 3 gives 3, so after move construction the source reads as zero and can be used in
  // arithmetic at once.
  source += 3;  // NOLINT(bugprone-use-after-move): moved-from values are valid
  EXPECT_EQ(source, 3);
  source = 7;
  EXPECT_EQ(source, 7);

  BigInteger other = 1;
  other = std::move(target);
  EXPECT_EQ(other, BigInteger::Pow(10, 50));
  // After a move by assignment the test asks less: the source can be assigned again and then holds
  // the new value.
  target = other;  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(target, other);

  BigInteger self = 12;
  const BigInteger& alias = self;
  // Assignment from itself through a reference must keep the value. Releasing the old storage
  // before copying would lose it.
  self = alias;
  EXPECT_EQ(self, 12);
}

TEST(BigIntegerTest, CompoundAssignmentMayAliasItself) {
  BigInteger a = 6;
  a *= a;
  EXPECT_EQ(a, 36);
  a += a;
  EXPECT_EQ(a, 72);
  // The divisor is also the place the quotient goes, so it must not be overwritten before the
  // division has finished reading it.
  a /= a;
  EXPECT_EQ(a, 1);
  a -= a;
  EXPECT_EQ(a, 0);
}

// The order must be exactly -1, 0 or 1, because the test compares it for equality and not just by
// sign.
struct FastQueryCase {
  const char* name;
  const char* value;
  int64_t other;
  int order;     // sign of value - other
  bool fits128;  // 0 <= value < 2^128
};

class BigIntegerFastQueries : public ::testing::TestWithParam<FastQueryCase> {};

TEST_P(BigIntegerFastQueries, CompareAndFit) {
  const auto& c = GetParam();
  const BigInteger value = Big(c.value);
  EXPECT_EQ(value.CompareTo(c.other), c.order);
  unsigned __int128 out = 0;
  ASSERT_EQ(value.TryToUInt128(out), c.fits128);
  // When the value doesn't fit, the output is not checked, so callers shouldn't rely on what it
  // holds.
  if (!c.fits128) return;
  const auto high = static_cast<uint64_t>(out >> 64);
  const auto low = static_cast<uint64_t>(out);
  // Puts the two 64-bit halves together again as high x 2^64 + low, which catches halves that are
  // swapped or cut off.
  EXPECT_EQ(BigInteger(high) * BigInteger::Pow(2, 64) + BigInteger(low), value);
}

// 2^128 - 1 is the last value that fits and 2^128 the first that doesn't; negative values never
// fit. The lowest limb of 2^64 and -2^64 is zero, so a comparison that looked at that limb alone
// would order them wrongly.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigIntegerFastQueries,
    ::testing::Values(FastQueryCase{"ZeroAndZero", "0", 0, 0, true},
                      FastQueryCase{"ZeroAndMinusOne", "0", -1, 1, true},
                      FastQueryCase{"EqualOneLimb", "10000000000", 10000000000, 0, true},
                      FastQueryCase{"BelowOneLimb", "9999999999", 10000000000, -1, true},
                      FastQueryCase{"NegativeAndPositive", "-3", 2, -1, false},
                      FastQueryCase{"NegativeAndNegative", "-3", -4, 1, false},
                      FastQueryCase{"Int64Min", "-9223372036854775808", INT64_MIN, 0, false},
                      FastQueryCase{"AboveInt64Max", "9223372036854775808", INT64_MAX, 1, true},
                      FastQueryCase{"TwoLimbs", "18446744073709551616", INT64_MAX, 1, true},
                      FastQueryCase{"MinusTwoLimbs", "-18446744073709551616", INT64_MIN, -1, false},
                      FastQueryCase{"Largest128", "340282366920938463463374607431768211455", 0, 1, true},
                      FastQueryCase{"Past128", "340282366920938463463374607431768211456", 0, 1, false}),
    [](const ::testing::TestParamInfo<FastQueryCase>& info) { return std::string(info.param.name); });

TEST(BigIntegerTest, ArithmeticIntoAValueMayAliasAndTruncatesTowardZero) {
  BigInteger a = 7;
  // The destination is also both factors here: 7 x 7 = 49. In the next call it is the left
  // operand: 49 - 50 = -1.
  a.SetProduct(a, a);
  EXPECT_EQ(a, 49);
  a.SetDifference(a, BigInteger(50));
  EXPECT_EQ(a, -1);
  a.SetProduct(Big("-17"), 3);
  EXPECT_EQ(a, -51);
  // -51 / 10 is -5.1 and is cut to -5, where rounding down would give -6. The value itself
  // changes, as the last check shows.
  EXPECT_EQ(a.DivideBy(10), -5);
  // -7 / 2 gives -3. A plain arithmetic right shift would round down to -4, so negative values
  // need their own handling.
  EXPECT_EQ(BigInteger(-7).DivideByPowerOfTwo(1), -3);
  // -3 x 2^70 negated is 3 x 2^70. The shift passes a whole 64-bit limb, and the calls chain
  // because the first gives back a value to work on.
  EXPECT_EQ(BigInteger(-3).MultiplyByPowerOfTwo(70).Negate(), Big("3541774862152233910272"));
  // The failed division leaves the -5 from the earlier one in place.
  EXPECT_THROW(a.DivideBy(0), DivideByZeroException);
  EXPECT_EQ(a, -5);
}

}  // namespace
}  // namespace Velmora::Platform

/*
 * Tests the general helpers: bit flags, compact number text, vectors, colours, strings, logging,
 * the ordered dictionary and runtime type checks. Most tests pair a conversion with its reverse or
 * with a known text, so a change to one direction shows up as a mismatch. The exact output
 * matters, since exception messages and log lines are compared character by character.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/Util/ClassExtensions.h"
#include "Platform/Util/LogUtil.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Platform/Util/Util.h"

namespace Velmora::Platform {
namespace {

TEST(Util, BitFlagsTakeTheIndexModulo32) {
  EXPECT_EQ(Util::SetTrue(0, 3), 8);
  // 35 modulo 32 is 3, so the same bit is set as in the line above.
  EXPECT_EQ(Util::SetTrue(0, 35), 8);
  // Bit 31 is the sign bit, so setting it alone gives the most negative value.
  EXPECT_EQ(Util::SetTrue(0, 31), INT32_MIN);
  EXPECT_EQ(Util::SetFalse(15, 0), 14);
  EXPECT_EQ(Util::FlipBool(Util::FlipBool(5, 1), 1), 5);
  EXPECT_TRUE(Util::GetBool(4, 2));
  EXPECT_FALSE(Util::GetBool(4, 1));
}

TEST(Util, Base62AndSimNumbersRoundTrip) {
  EXPECT_EQ(Util::SimULong(61), "z");
  // The digits run up to z for 61, so 62 carries into a second place. Zero produces no digits at
  // all, not "0".
  EXPECT_EQ(Util::SimULong(62), "10");
  EXPECT_EQ(Util::SimULong(0), "");
  EXPECT_EQ(Util::ReadSimULong(Util::SimULong(UINT64_MAX)), UINT64_MAX);
  EXPECT_THROW(Util::ReadSimULong("a!"), FormatException);
  // Twelve z digits stand for 62 to the power 12 less one, about 3.2e21, while 64 bits end near
  // 1.8e19.
  EXPECT_THROW(Util::ReadSimULong("zzzzzzzzzzzz"), FormatException);  // beyond 64 bits

  // Some of these exceed 64 bits, and one is a long run of zeros after a 1; every zero has to
  // survive the trip.
  for (const std::string digits :
       {"12345678901234567890", "7", "1000000000000000000000", "9999999999999999999"}) {
    const std::string packed = Util::SimNumString(digits);
    EXPECT_EQ(Util::ReadSimNumString(packed), digits) << packed;
  }
  // The last 19 digits form one base 62 group and the leading 1 another, joined by a dash.
  EXPECT_EQ(Util::SimNumString("12345678901234567890"), "1-" + Util::SimULong(2345678901234567890ull));
}

TEST(Util, SimIdIsBase36AndRefusesNegatives) {
  EXPECT_EQ(Util::SimID(0), "");
  EXPECT_EQ(Util::SimID(35), "Z");
  // Here the digits end at upper-case Z for 35, and 36 carries.
  EXPECT_EQ(Util::SimID(36), "10");
  EXPECT_THROW(Util::SimID(-1), ArgumentException);
}

TEST(Util, VectorText) {
  // Components closer to zero than the 0.01 threshold are written as 0, and the small negative one
  // loses its sign.
  EXPECT_EQ(Util::Vector3ToString({0.001f, 2.0f, -0.0001f}, 0.01f), "0,2,0");
  EXPECT_EQ(Util::Vector2ToString({1.5f, -2.0f}, ";"), "1.5;-2");
  const Vector3 parsed = Util::StringToVector3("1, 2.5,-3");
  EXPECT_EQ(parsed.y, 2.5f);
  EXPECT_EQ(parsed.z, -3.0f);
  // Too few parts throw here, unlike StringExtensions::ToVector2, which falls back to the zero
  // vector.
  EXPECT_THROW(Util::StringToVector3("1,2"), FormatException);
  EXPECT_THROW(Util::StringToVector2("1,x"), FormatException);
}

TEST(Util, ColoursConvertThroughHex) {
  const Color color = Util::HexToColor("FF8000");
  // Channels run from 0 to 255, not from 0 to 1, and six hex digits give full alpha.
  EXPECT_EQ(color.r, 255.0f);
  EXPECT_EQ(color.g, 128.0f);
  EXPECT_EQ(color.b, 0.0f);
  EXPECT_EQ(color.a, 255.0f);
  EXPECT_EQ(Util::ColorToHex(color), "FF8000");
  EXPECT_EQ(Util::ColorToInt(Util::IntToColor(0x12AB34)), 0x12AB34);
  // Small values are padded with zeros to six digits.
  EXPECT_EQ(Util::ColorToHex(Util::IntToColor(0x0F)), "00000F");
  EXPECT_THROW(Util::HexToColor("FF80"), FormatException);
  // A short text that is not followed by a terminator in memory: nothing past it is read.
  const auto shortText = std::make_unique<char[]>(4);
  std::memcpy(shortText.get(), "FF80", 4);
  EXPECT_THROW(Util::HexToColor(std::string_view(shortText.get(), 4)), FormatException);
}

TEST(Util, TextHelpers) {
  // The cast gives the null a character pointer type, so the call is resolved for that type.
  EXPECT_TRUE(Util::IsNullOrEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(Util::IsNullOrEmpty(""));
  EXPECT_FALSE(Util::IsNullOrEmpty(std::string("x")));
  EXPECT_EQ(Util::FirstCharToUpper("stage"), "Stage");
  EXPECT_EQ(Util::FirstCharToUpper(""), "");
  EXPECT_EQ(Util::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Util::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Util::CreateGuid().size(), 24u);
  EXPECT_NE(Util::CreateGuid(), Util::CreateGuid());
}

TEST(Util, ReindexSwapsInOrder) {
  std::vector<char> list{'a', 'b', 'c'};
  Util::Reindex(list, {2, 0});  // swap(0,2) -> c b a, then swap(1,0) -> b c a
  EXPECT_EQ(list, (std::vector<char>{'b', 'c', 'a'}));
}

TEST(LogUtil, OnlyWarningsAndErrorsReachStandardOutput) {
  testing::internal::CaptureStdout();
  LogUtil::Log("dropped");
  LogUtil::LogLine("dropped too");
  // LogError ends its text with a line break, and LogException prints just the message.
  LogUtil::LogError("second construction");
  LogUtil::LogException(InvalidOperationException("broken"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "second construction\nbroken\n");
}

TEST(OrderedDictionary, KeepsInsertionOrderAndNamesBadKeys) {
  OrderedDictionary<std::string, int> dictionary;
  dictionary.Add("c", 1);
  dictionary.Add("a", 2);
  dictionary.Add("b", 3);
  // Removing the first entry must leave the later ones reachable by key. Setting an existing key
  // changes its value in place, while setting a new one appends it.
  dictionary.Remove("c");
  dictionary.Set("a", 20);
  dictionary.Set("d", 4);
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(dictionary.At("b"), 3);
  EXPECT_EQ(dictionary.At("a"), 20);
  try {
    dictionary.Add("b", 5);
    // Reached only if Add did not throw, so a silently accepted duplicate fails the test.
    FAIL();
  } catch (const ArgumentException& error) {
    EXPECT_STREQ(error.what(), "An item with the same key has already been added. Key: b");
  }
  try {
    dictionary.At("zz");
    FAIL();
  } catch (const KeyNotFoundException& error) {
    EXPECT_STREQ(error.what(), "The given key 'zz' was not present in the dictionary.");
  }
}

}  // namespace
}  // namespace Velmora::Platform

namespace Velmora::Platform {
namespace {

// The virtual destructor makes the type polymorphic, which a runtime check through a base pointer
// depends on.
struct Shape {
  virtual ~Shape() = default;
};
struct Square : Shape {};
struct Circle : Shape {};

TEST(ClassExtensions, IsTypeLooksAtTheDynamicKind) {
  const std::shared_ptr<Shape> square = std::make_shared<Square>();
  EXPECT_TRUE(ClassExtensions::IsType<Square>(square));
  EXPECT_TRUE(ClassExtensions::IsType<Shape>(square));
  EXPECT_FALSE(ClassExtensions::IsType<Circle>(square));
  // An empty pointer has no object to examine, so the answer is false.
  EXPECT_FALSE(ClassExtensions::IsType<Square>(std::shared_ptr<Shape>()));
}

}  // namespace
}  // namespace Velmora::Platform

/*
 * Tests enum lookups that are driven by compile-time tables. The EnumInfo and EnumAttributes
 * specialisations below supply the members and attributes that the EnumExtensions templates
 * search.
 */
#include <gtest/gtest.h>

#include "Platform/Util/EnumExtensions.h"

namespace Velmora::Platform {

enum class Speed { Fast = 5, Slow = 1, Medium = 3 };

// The members stand out of numeric order, yet GetValues returns them sorted by value: 1, 3, 5.
// Slow has no third field, so its display name is empty.
template <>
struct EnumInfo<Speed> {
  static constexpr std::array<EnumMember<Speed>, 3> members{
      {{Speed::Fast, "Fast", "Very fast"}, {Speed::Slow, "Slow"}, {Speed::Medium, "Medium", "So-so"}}};
};

struct FrameRate {
  int value;
};

// Fast has one entry, Slow none and Medium two, so GetAttribute returns a value, returns nothing
// and throws, in that order.
template <>
struct EnumAttributes<Speed, FrameRate> {
  static constexpr std::array<std::pair<Speed, FrameRate>, 3> members{
      {{Speed::Fast, {60}}, {Speed::Medium, {30}}, {Speed::Medium, {45}}}};
};

namespace {

TEST(EnumExtensions, ValuesNamesAndParsing) {
  EXPECT_EQ(EnumExtensions::GetValues<Speed>(),
            (std::vector<Speed>{Speed::Slow, Speed::Medium, Speed::Fast}));
  EXPECT_EQ(EnumExtensions::GetDisplayName(Speed::Fast), "Very fast");
  EXPECT_EQ(EnumExtensions::GetDisplayName(Speed::Slow), "");
  EXPECT_EQ(EnumExtensions::GetName(Speed::Medium), "Medium");
  EXPECT_FALSE(EnumExtensions::IsDefinedEnum(static_cast<Speed>(2)));
  // The second argument makes the match ignore case; without it "slow" is not "Slow" and parsing
  // throws.
  EXPECT_EQ(EnumExtensions::ParseTo<Speed>("slow", true), Speed::Slow);
  EXPECT_THROW(EnumExtensions::ParseTo<Speed>("slow"), ArgumentException);
}

TEST(EnumExtensions, AttributeOfAMember) {
  EXPECT_EQ(EnumExtensions::GetAttribute<FrameRate>(Speed::Fast)->value, 60);
  EXPECT_FALSE(EnumExtensions::GetAttribute<FrameRate>(Speed::Slow).has_value());
  EXPECT_THROW(EnumExtensions::GetAttribute<FrameRate>(Speed::Medium), InvalidOperationException);
}

}  // namespace
}  // namespace Velmora::Platform

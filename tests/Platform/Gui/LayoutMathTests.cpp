/*
 * Checks the pure layout and scrolling functions on plain numbers, with no world, canvas or frame.
 * The layout half covers how a row's length is split among children and how their sizes add up for
 * the parent. The scroll half covers the stretch past an edge, smoothing, inertia, and conversion
 * between content offsets and normalized positions. The expected values are worked by hand from
 * small inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Gui/LayoutMath.h"
#include "Platform/Gui/ScrollMath.h"

namespace Velmora::Platform::Gui {
namespace {

struct DistributeCase {
  const char* name;
  // Each child is given as minimum, preferred and flexible weight, in that order.
  std::vector<LayoutSizes> children;
  float available;
  std::vector<float> expected;
};

class Distribute : public ::testing::TestWithParam<DistributeCase> {};

TEST_P(Distribute, SizesChildren) {
  const auto& c = GetParam();
  // The output must already have one slot per child before the call.
  std::vector<float> sizes(c.children.size());
  DistributeAlongAxis(c.children, c.available, 10, sizes);
  for (size_t i = 0; i < sizes.size(); ++i) EXPECT_FLOAT_EQ(sizes[i], c.expected[i]) << i;
}

// Spacing comes off first. With 30 available the minimums stay and overflow. With 85, 75 remain,
// halfway between 50 and 100, so each child is halfway too. With 500 the surplus stays unused, as
// no child is flexible. With 270, 250 remain after two gaps; 100 exceeds the preferred total and
// splits 1:3 into 25 and 75. With 90, 80 remain of a preferred 100, so each child gets 80 percent
// and the weight has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, Distribute,
    ::testing::Values(
        // min 20+30, preferred 40+60, spacing 10.
        DistributeCase{"BelowMinimumKeepsMinimums", {{20, 40, 0}, {30, 60, 0}}, 30, {20, 30}},
        DistributeCase{"HalfwayToPreferred", {{20, 40, 0}, {30, 60, 0}}, 85, {30, 45}},
        DistributeCase{"FixedChildrenStopAtPreferred", {{20, 40, 0}, {30, 60, 0}}, 500, {40, 60}},
        DistributeCase{
            "FlexibleShareTheRestByWeight", {{0, 40, 1}, {0, 60, 3}, {0, 50, 0}}, 270, {65, 135, 50}},
        DistributeCase{"FlexibleGetNothingUntilPreferredIsMet", {{0, 40, 1}, {0, 60, 0}}, 90, {32, 48}}),
    [](const auto& info) { return std::string(info.param.name); });

// Along the axis sizes add up, with one gap of 5 and a padding total of 8: minimum 20 + 30 + 13 =
// 63, preferred 40 + 30 + 13 = 83.
TEST(LayoutMath, GroupSizesAddSpacingAndPadding) {
  const std::vector<LayoutSizes> children{{20, 40, 0}, {30, 10, 2}};
  // The second child's preferred below its minimum counts as its minimum.
  EXPECT_EQ(CombineAlongAxis(children, 5, 8), (LayoutSizes{63, 83, 2}));
  // Across the axis the largest child counts and spacing plays no part: 30 + 8 = 38 and 40 + 8 =
  // 48.
  EXPECT_EQ(CombineAcrossAxis(children, 8), (LayoutSizes{38, 48, 2}));
}

// A child without flexible weight stops at its preferred size, a flexible one fills the space, and
// neither rule takes it below its minimum, even when only 5 is available.
TEST(LayoutMath, SizeAcrossAxis) {
  EXPECT_FLOAT_EQ(SizeAcrossAxis({10, 50, 0}, 100), 50);
  EXPECT_FLOAT_EQ(SizeAcrossAxis({10, 50, 1}, 100), 100);
  EXPECT_FLOAT_EQ(SizeAcrossAxis({10, 50, 0}, 5), 10);
}

// The stretch stays below both the pull and the view size, and mirrors for negative pulls. A view
// of size 0 gives no stretch.
TEST(ScrollMath, RubberDeltaGrowsSlowlyAndKeepsSign) {
  EXPECT_FLOAT_EQ(RubberDelta(0, 100), 0);
  const float small = RubberDelta(10, 100), large = RubberDelta(1000, 100);
  EXPECT_LT(small, 10);
  EXPECT_GT(large, small);
  EXPECT_LT(large, 100);
  EXPECT_FLOAT_EQ(RubberDelta(-10, 100), -small);
  EXPECT_FLOAT_EQ(RubberDelta(10, 0), 0);
}

TEST(ScrollMath, SmoothDampConvergesWithoutOvershoot) {
  // SmoothDamp updates velocity through the reference, so the same variable must be passed on
  // every frame of one movement.
  float velocity = 0, x = 100;
  for (int frame = 0; frame < 120; ++frame) {
    x = SmoothDamp(x, 0, velocity, 0.1f, 1 / 60.0f);
    ASSERT_GE(x, 0);
  }
  EXPECT_NEAR(x, 0, 0.01);
  // A time step of 0 returns the current value unchanged.
  EXPECT_FLOAT_EQ(SmoothDamp(5, 0, velocity, 0.1f, 0), 5);
}

// The rate is the share of velocity left after one second, raised to the elapsed time, so half a
// second leaves its square root. A small remainder, here 5 * 0.1 = 0.5, becomes exactly 0 so that
// movement ends.
TEST(ScrollMath, InertiaDecaysAndStops) {
  EXPECT_FLOAT_EQ(DecayVelocity(1000, 0.135f, 1), 135);
  EXPECT_FLOAT_EQ(DecayVelocity(1000, 0.135f, 0.5f), 1000 * std::sqrt(0.135f));
  EXPECT_FLOAT_EQ(DecayVelocity(5, 0.1f, 1), 0);
}

struct OffsetCase {
  const char* name;
  float contentMin, contentSize, pivot, offset;
};

class ClampOffset : public ::testing::TestWithParam<OffsetCase> {};

// View from 0 to 100.
TEST_P(ClampOffset, BringsContentBackOverTheView) {
  const auto& c = GetParam();
  EXPECT_FLOAT_EQ(CalculateOffset(0, 100, c.contentMin, c.contentSize, c.pivot), c.offset);
}

// The offset is what must be added to the content's position. Content from 20 to 320 leaves a gap
// of 20 at the low end, hence -20; content from -230 to 70 falls 30 short of 100, hence 30.
// Content smaller than the view goes to the edge its pivot names: from -5 to 35 it needs 65 to
// reach the top, and from 10 to 50 it needs -10 to reach the bottom.
INSTANTIATE_TEST_SUITE_P(Cases, ClampOffset,
                         ::testing::Values(OffsetCase{"Inside", -50, 300, 1, 0},
                                           OffsetCase{"PulledPastStart", 20, 300, 1, -20},
                                           OffsetCase{"PulledPastEnd", -230, 300, 1, 30},
                                           OffsetCase{"SmallContentKeepsToTop", -5, 40, 1, 65},
                                           OffsetCase{"SmallContentKeepsToBottom", 10, 40, 0, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hidden length is 300 - 100 = 200, of which 50 lies before the view: 0.25. Content that fits
// in the view has no hidden length and gives 0.
TEST(ScrollMath, NormalizedPositionRoundTrips) {
  EXPECT_FLOAT_EQ(NormalizedPosition(0, 100, -50, 300), 0.25f);
  EXPECT_FLOAT_EQ(ContentMinForNormalized(0.25f, 0, 100, 300), -50);
  EXPECT_FLOAT_EQ(NormalizedPosition(0, 100, 0, 50), 0);
}

TEST(ScrollMath, PositionToShowCentresAndClampsAtTheEnds) {
  // Content 1000, view 200: an item at 500 centred needs (500 − 100) / 800.
  EXPECT_FLOAT_EQ(NormalizedPositionToShow(500, 0.5f, 200, 1000), 0.5f);
  // Centring 980 would need (980 - 100) / 800 = 1.1, which is clamped to 1; 20 would need -0.1 and
  // is clamped to 0.
  EXPECT_FLOAT_EQ(NormalizedPositionToShow(980, 0.5f, 200, 1000), 1);
  EXPECT_FLOAT_EQ(NormalizedPositionToShow(20, 0.5f, 200, 1000), 0);
  EXPECT_FLOAT_EQ(NormalizedPositionToShow(20, 0.5f, 200, 100), 0);
}

}  // namespace
}  // namespace Velmora::Platform::Gui

/*
 * Checks the easing curves by sampling Evaluate at fixed points. The table gives each curve's
 * value at half time, and the shared test adds both ends; a plain test then looks at quarter
 * points, the overshoot argument and clamping.
 */
#include <gtest/gtest.h>

#include "Platform/Tweens/Ease.h"

using namespace Velmora::Platform;

namespace {

struct EaseCase {
  Ease ease;
  // In and Out versions mirror each other, so their midpoints add up to 1, as 0.292893 and
  // 0.707107 do for sine; InOut versions cross at 0.5. Back and elastic leave the 0 to 1 range on
  // purpose.
  float atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// Every curve starts at 0 and ends at 1; the midpoints are the closed forms of each equation.
TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  const EaseCase& c = GetParam();
  // The tolerance is tight enough to catch an exponential curve without exact ends: 2^(10 * (0 -
  // 1)) is about 0.00098, not 0.
  EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.292893f}, EaseCase{Ease::OutSine, 0.707107f},
        EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
        EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
        EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f},
        EaseCase{Ease::OutQuint, 0.96875f}, EaseCase{Ease::InOutQuint, 0.5f},
        EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f}, EaseCase{Ease::InOutExpo, 0.5f},
        EaseCase{Ease::InCirc, 0.133975f}, EaseCase{Ease::OutCirc, 0.866025f},
        EaseCase{Ease::InOutCirc, 0.5f}, EaseCase{Ease::InElastic, -0.052885f},
        EaseCase{Ease::OutElastic, 1.052885f}, EaseCase{Ease::InOutElastic, 0.5f},
        EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
        EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
        EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(EaseName(info.param.ease)); });

TEST(EaseTest, QuarterPointsOfThePowerCurvesAndTheOvershoot) {
  // The first half is 4t^3, so 0.25 gives 4 * 0.015625 = 0.0625, and the second half mirrors it to
  // 0.9375.
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);  // no overshoot: an out-cubic
  // Without clamping, 1 - (1 - t)^2 would fall back to 0 at t = 2.
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 2.0f), 1.0f, 1e-6f);          // clamped
}

}  // namespace

/*
 * Checks the easing functions and the spline functions at points whose results can be worked out
 * by hand. Easing is tested through a table of curve, progress and expected value, plus one test
 * for mixed and blended forms. The spline tests cover end points, even speed along uneven paths,
 * repeated points, the shared wrapping buffer and rotation keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "App/Curves/Easing.h"
#include "App/Curves/Spline.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Grillhaus {
namespace {

struct EaseCase {
  std::string name;
  float (*ease)(double, EasingType);
  double step;
  EasingType type;
  float expected;
};

class EasingTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTest, GivesTheStandardCurveValue) {
  const auto& c = GetParam();
  EXPECT_NEAR(c.ease(c.step, c.type), c.expected, 1e-6f);
}

// These wrappers give the three directions one common signature, so that the table can hold them
// as plain function pointers.
float In(double s, EasingType t) { return Easing::EaseIn(s, t); }
float Out(double s, EasingType t) { return Easing::EaseOut(s, t); }
float InOut(double s, EasingType t) { return Easing::EaseInOut(s, t); }

// In-out curves use the in form at double speed up to the middle and its mirror after it. Cubic at
// 0.25 gives 0.5 cubed, halved, which is 0.0625; at 0.75 it gives 1 - 0.0625 = 0.9375. Quintic at
// 0.75 gives 1 - 0.03125 / 2 = 0.984375.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingTest,
    ::testing::Values(EaseCase{"QuadraticIn", In, 0.5, EasingType::Quadratic, 0.25f},
                      EaseCase{"QuadraticOut", Out, 0.5, EasingType::Quadratic, 0.75f},
                      EaseCase{"CubicInOutFirstHalf", InOut, 0.25, EasingType::Cubic, 0.0625f},
                      EaseCase{"CubicInOutSecondHalf", InOut, 0.75, EasingType::Cubic, 0.9375f},
                      EaseCase{"QuarticOut", Out, 0.5, EasingType::Quartic, 0.9375f},
                      EaseCase{"QuinticInOutSecondHalf", InOut, 0.75, EasingType::Quintic, 0.984375f},
                      EaseCase{"SineIn", In, 0.5, EasingType::Sine, 1.0f - std::cos(0.25f * 3.14159265f)},
                      EaseCase{"SineInOutMiddle", InOut, 0.5, EasingType::Sine, 0.5f},
                      EaseCase{"StepBelowHalf", In, 0.499, EasingType::Step, 0.0f},
                      EaseCase{"StepFromHalf", Out, 0.5, EasingType::Step, 1.0f},
                      EaseCase{"Linear", InOut, 0.3, EasingType::Linear, 0.3f}),
    [](const auto& info) { return info.param.name; });

TEST(EasingTest, MixedInOutAppliesTheSecondTypeToTheWholeProgressAndUnknownTypesFail) {
  EXPECT_NEAR(Easing::EaseInOut(0.3, EasingType::Linear, EasingType::Quadratic), 0.3f, 1e-6f);
  // Past the middle the quadratic in-out curve is used at 0.7 itself, not at a progress rescaled
  // for the second half: 1 - 0.6 * 0.6 / 2 = 0.82.
  EXPECT_NEAR(Easing::EaseInOut(0.7, EasingType::Linear, EasingType::Quadratic), 0.82f, 1e-6f);
  // The second argument blends between linear and eased. Half of the ease-in is the mean of 0.5
  // and 0.25, so 0.375; the negative sign below picks the ease-out, in full at -1, so 0.75.
  EXPECT_NEAR(Easing::Ease(0.5, 0.5f, EasingType::Quadratic), 0.375f, 1e-6f);
  EXPECT_NEAR(Easing::Ease(0.5, -1.0f, EasingType::Quadratic), 0.75f, 1e-6f);
  EXPECT_THROW(Easing::EaseIn(0.5, static_cast<EasingType>(7)), Platform::NotImplementedException);
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_LT(glm::length(actual - expected), 1e-4f) << actual.x << "," << actual.y << "," << actual.z;
}

TEST(SplineTest, PathsOfEveryLengthStartAndEndAtTheirEndPoints) {
  EXPECT_EQ(Spline::Interp({}, 0.5f), glm::vec3(0.0f));
  const std::vector<glm::vec3> one{{4, 5, 6}};
  ExpectNear(Spline::Interp(one, 0.7f), {4, 5, 6});
  const std::vector<glm::vec3> two{{0, 0, 0}, {2, 4, 0}};
  ExpectNear(Spline::Interp(two, 0.5f), {1, 2, 0});
  ExpectNear(Spline::Interp(two, 3.0f), {2, 4, 0});  // progress past the end is clamped

  // Starts at three points, since one and two are covered above. The points lie on a parabola, so
  // neither the spacing nor the direction is even.
  for (size_t n = 3; n <= 7; ++n) {
    std::vector<glm::vec3> pts;
    for (size_t i = 0; i < n; ++i) pts.emplace_back(static_cast<float>(i), static_cast<float>(i * i), 1.0f);
    SCOPED_TRACE(n);
    ExpectNear(Spline::Interp(pts, 0.0f), pts.front());
    ExpectNear(Spline::Interp(pts, 1.0f), pts.back());
    ExpectNear(Spline::InterpConstantSpeed(pts, 1.0f), pts.back());
  }
  // Catmull-Rom passes through every point: section i of n - 1 starts at point i.
  const std::vector<glm::vec3> five{{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 4, 0}, {6, 0, 0}};
  // Five points make four sections, and 0.5 * 4 = 2 is the start of section 2, hence point 2.
  ExpectNear(Spline::Interp(five, 0.5f), five[2]);
}

TEST(SplineTest, ConstantSpeedSpendsProgressInProportionToChordLength) {
  // Chords of 1, 1, 3 and 1: the long one runs from progress 2/6 to 5/6.
  const std::vector<glm::vec3> pts{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 0, 0}, {6, 0, 0}};
  ExpectNear(Spline::InterpConstantSpeed(pts, 2.0f / 6.0f), pts[2]);
  ExpectNear(Spline::InterpConstantSpeed(pts, 5.0f / 6.0f), pts[3]);
  // Half of the total chord length 6 is 3, one unit into the long chord from x = 2 to x = 5. Only
  // this range is checked, as the curve does not move evenly within a section.
  EXPECT_GT(Spline::InterpConstantSpeed(pts, 0.5f).x, 2.0f);
  EXPECT_LT(Spline::InterpConstantSpeed(pts, 0.5f).x, 5.0f);
}

TEST(SplineTest, ConstantSpeedCopesWithChordsOfNoLength) {
  // Six equal points give a total length of 0, and dividing by it would produce NaN.
  const std::vector<glm::vec3> still(6, glm::vec3(3, 2, 1));
  const glm::vec3 atRest = Spline::InterpConstantSpeed(still, 0.5f);
  EXPECT_FALSE(std::isnan(atRest.x));
  ExpectNear(atRest, {3, 2, 1});

  // A repeated point must not catch the walk: progress beyond it moves on along the path.
  const std::vector<glm::vec3> repeated{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  ExpectNear(Spline::InterpConstantSpeed(repeated, 0.0f), repeated[0]);
  // The chords are 1, 0, 1 and 1, so 2/3 of the total 3 is length 2, which is reached at point 3.
  // At 0.9 the length is 2.7, beyond x = 2.
  ExpectNear(Spline::InterpConstantSpeed(repeated, 2.0f / 3.0f), repeated[3]);
  EXPECT_GT(Spline::InterpConstantSpeed(repeated, 0.9f).x, 2.0f);
}

TEST(SplineTest, WrapGrowsItsSharedBufferByDoubling) {
  std::vector<glm::vec3> pts(300);
  for (size_t i = 0; i < pts.size(); ++i) pts[i] = glm::vec3(static_cast<float>(i), 0, 0);
  const auto wrapped = Spline::Wrap(pts);
  // Wrapping repeats the first and the last point, so that the end sections also have a neighbour
  // on each side: 300 + 2 = 302.
  ASSERT_EQ(wrapped.size(), 302u);
  EXPECT_EQ(wrapped[0], pts[0]);
  EXPECT_EQ(wrapped[1], pts[0]);
  EXPECT_EQ(wrapped[300], pts[299]);
  EXPECT_EQ(wrapped[301], pts[299]);
  // The buffer is larger than the returned path: 256 would be too small for 302 points, and the
  // next doubling gives 512.
  EXPECT_EQ(Spline::WrappedPathCacheLength(), 512u);
}

TEST(SplineTest, RotateOnPathStartsAtTheFirstKeyAndNeedsFourKeys) {
  const glm::quat a = glm::angleAxis(0.0f, glm::vec3(0, 1, 0));
  const glm::quat b = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  const std::vector<glm::quat> keys{a, b, a, b};
  const glm::quat start = Spline::RotateOnPath(keys, 0.0f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // before comparing.
  EXPECT_NEAR(std::abs(glm::dot(start, a)), 1.0f, 1e-6f);
  const glm::quat end = Spline::RotateOnPath(keys, 1.0f);
  EXPECT_NEAR(std::abs(glm::dot(end, b)), 1.0f, 1e-6f);
  EXPECT_THROW(Spline::RotateOnPath(std::vector<glm::quat>{a, b, a}, 0.5f), Platform::ArgumentException);
}

}  // namespace
}  // namespace Velmora::Grillhaus

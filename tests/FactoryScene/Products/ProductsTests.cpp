/*
 * Tests the product models and the three animators that carry rows of them past a machine. Tables
 * cover the form shown for each step, the search for a path segment and the borders of the phases.
 * The other tests set up a group on five key points, feed it progress and read which form each row
 * shows and which values reached the probes. Progress is fed in rising order where a check depends
 * on rows placed earlier, because a row keeps its form until a later step changes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FactoryScene/Products/ProductAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "ProductTestSupport.h"

namespace Velmora::Grillhaus {
namespace {

using Testing::ProductScene;
using Testing::Shown;

// The steps go to Process in order. The form expected at the end is numbered as Shown does it, and
// restarts counts over all the steps. The list must not be empty, since the test reads its last
// entry.
struct ProcessCase {
  const char* name;
  std::vector<int> steps;
  int shown;
  int restarts;
};

class ProcessTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessTest, ShowsTheFormOfEachStepAndIgnoresTheStepItShows) {
  ProductScene scene;
  auto model = scene.Factory().Create();
  // Attached before the first Process, so that no restart is missed.
  auto& tween = model->GameObject().AddComponent<Testing::CountingTween>();
  model->tweenAnimation = &tween;
  for (int step : GetParam().steps) model->Process(step);
  EXPECT_EQ(Shown(*model), GetParam().shown);
  EXPECT_EQ(tween.restarts, GetParam().restarts);
  // A step is remembered even when it has no form of its own: after 1 and then 7 the model still
  // shows form 1 but reports step 7.
  EXPECT_EQ(model->CurrentProcessId(), GetParam().steps.back());
}

// Steps 0 to 4 show raw, finished, finished, nothing and packed. The tween restarts when a new
// step shows a form, even if it is the same form, so 1 then 2 restarts twice. Step 3, which hides
// everything, and step 7, which is unknown, restart nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ProcessTest,
                         ::testing::Values(ProcessCase{"Raw", {0}, 0, 1}, ProcessCase{"Finished", {1}, 1, 1},
                                           ProcessCase{"FinishedToo", {2}, 1, 1},
                                           ProcessCase{"Nothing", {0, 3}, -1, 1},
                                           ProcessCase{"Packed", {4}, 2, 1},
                                           ProcessCase{"SameStepAgainRestartsNothing", {0, 0, 0}, 0, 1},
                                           ProcessCase{"OutsideTheStepsKeepsTheForm", {1, 7}, 1, 1},
                                           ProcessCase{"FinishedTwiceByTwoSteps", {1, 2}, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProductModelContentTest, SetupModelsForgetsTheStepAndRandomizesWithinItsRanges) {
  ProductScene scene;
  auto model = scene.Factory().Create();
  model->Process(0);
  model->SetupModels();
  // -1 is none of the steps, so a following Process(0) counts as new and is not ignored as a
  // repeat.
  EXPECT_EQ(model->CurrentProcessId(), -1);
  // The values are random, so fifty draws are held against the limits, with a little room for
  // rounding.
  for (int i = 0; i < 50; ++i) {
    Platform::Transform& raw = model->contents[0]->GetTransform();
    ProductModelContent::SetupModel(raw, model->materialRandomSetting);
    const float scale = raw.LocalScale().x;
    EXPECT_GE(scale, 0.6f - 1e-5f);
    EXPECT_LE(scale, 0.9f + 1e-5f);
    // Folds the angle to a half turn, so that a flip does not count as a large turn. 186 becomes
    // fmod(546, 180) = 6, and 354 becomes 174 and then, less 180, -6. Both lie within the 6
    // degrees allowed.
    float turn = std::fmod(raw.LocalEulerAngles().y + 360.0f, 180.0f);
    if (turn > 90.0f) turn -= 180.0f;
    EXPECT_LE(std::abs(turn), 6.0f + 1e-3f);
  }
  ProductModelContent::RandomizeSetting fixed;
  fixed.RandomRotate = fixed.RandomScale = fixed.Flip = false;
  Platform::Transform& finished = model->contents[1]->GetTransform();
  finished.SetLocalScale(glm::vec3(2.0f));
  ProductModelContent::SetupModel(finished, fixed);
  EXPECT_NEAR(finished.LocalEulerAngles().y, 0.0f, 1e-4f);
  EXPECT_EQ(finished.LocalScale(), glm::vec3(2.0f)) << "no random scale keeps the scale";
}

// normalized holds each segment's share of the path, and sub is the progress within the segment
// found, as a fraction of that segment.
struct SegmentCase {
  const char* name;
  std::vector<float> normalized;
  float progress;
  int segment;
  float sub;
};

class SegmentSearchTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentSearchTest, FindsTheSegmentAndTheProgressWithinIt) {
  const auto [segment, sub] = ProductAnimator::FindCurrentPoint(GetParam().normalized, GetParam().progress);
  EXPECT_EQ(segment, GetParam().segment);
  EXPECT_NEAR(sub, GetParam().sub, 1e-5f);
}

// Shares are taken off the progress one by one: 0.3 less 0.25 leaves 0.05, which is 0.2 of the
// second segment. A progress right on a boundary belongs to the next segment. Past the end the
// last segment is used with what remains after all the shares, (1.2 - 1.0) / 0.5 = 0.4. A segment
// of no length is passed over, and if it is the only one, its 0 / 0 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentSearchTest,
    ::testing::Values(SegmentCase{"Start", {0.25f, 0.25f, 0.5f}, 0.0f, 0, 0.0f},
                      SegmentCase{"Second", {0.25f, 0.25f, 0.5f}, 0.3f, 1, 0.2f},
                      SegmentCase{"OnABoundary", {0.25f, 0.25f, 0.5f}, 0.5f, 2, 0.0f},
                      SegmentCase{"Last", {0.25f, 0.25f, 0.5f}, 0.75f, 2, 0.5f},
                      SegmentCase{"PastEveryOneUsesTheLast", {0.25f, 0.25f, 0.5f}, 1.2f, 2, 0.4f},
                      SegmentCase{"EmptySegmentsAreSkipped", {0.0f, 1.0f}, 0.0f, 1, 0.0f},
                      SegmentCase{"NaNCountsAsZero", {0.0f}, 0.0f, 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProductAnimatorTest, SetupKeepsExactlyOneModelPerRow) {
  ProductScene scene;
  auto& group = scene.Animator<ProductAnimator>(3);
  ASSERT_EQ(group.Products().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Rows stand 0.3 apart from 0 on, so the third is at 0.6.
    EXPECT_NEAR(group.Products()[i]->GetTransform().LocalPosition().x, 0.3f * static_cast<float>(i), 1e-5f);
    EXPECT_EQ(Shown(*group.Products()[i]), -1);
    // The template is inactive, so this shows that the models made from it were switched on.
    EXPECT_TRUE(group.Products()[i]->GameObject().ActiveSelf());
  }
  ProductModelGroupSettings fewer;
  fewer.numOfRow = 2;
  // Compared by address after the next Setup, which tells a model that was kept from an equal one
  // made anew.
  auto* kept = group.Products()[0];
  group.Setup(nullptr, fewer, ProductScene::KeyPoints());
  EXPECT_EQ(group.Products().size(), 2u);
  EXPECT_EQ(group.Products()[0], kept) << "models are kept, not made again";
  ProductModelGroupSettings more;
  more.numOfRow = 4;
  group.Setup(nullptr, more, ProductScene::KeyPoints());
  EXPECT_EQ(group.Products().size(), 4u);
  scene.World().Frame(0.016);  // the dropped model goes at the end of the frame
  // Two models kept and two added. Before the frame ran, the dropped third would still have been a
  // child and made it five.
  EXPECT_EQ(group.animationContent->ChildCount(), 4);
}

TEST(ProductAnimatorTest, ThePathsRunThroughTheFirstThreeKeyPoints) {
  ProductScene scene;
  auto& group = scene.Animator<ProductAnimator>(3);
  // The length of the group: three rows of 0.3.
  const float w = 0.9f;
  // Comes to 8.9, 8, 7.1, 6 and 5.1. The path starts one group length before the first key point,
  // then passes each of the two key points and the place one group length beyond it, where the
  // last row has gone by.
  const std::vector<float> path1{8 + w, 8, 8 - w, 6, 6 - w};
  ASSERT_EQ(group.Path1().size(), path1.size());
  for (std::size_t i = 0; i < path1.size(); ++i) EXPECT_NEAR(group.Path1()[i].x, path1[i], 1e-5f) << i;
  // 0.9, 0.9, 1.1 and 0.9 of the 3.8 from first to last: the fractions make up the whole way.
  const std::vector<float> expected{0.9f / 3.8f, 0.9f / 3.8f, 1.1f / 3.8f, 0.9f / 3.8f};
  ASSERT_EQ(group.Normalized1().size(), 4u);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(group.Normalized1()[j], expected[j], 1e-5f);
  // The second path starts at the second key point and ends one group length past the third, at 4
  // - 0.9 = 3.1.
  EXPECT_NEAR(group.Path2().front().x, 6.0f, 1e-5f);
  EXPECT_NEAR(group.Path2().back().x, 4 - w, 1e-5f);
  float total = 0.0f;
  for (float n : group.Normalized2()) total += n;
  EXPECT_NEAR(total, 1.0f, 1e-5f);
}

// Exposes the content step of the way to the input and back.
class SteppedProducts : public ProductAnimator {
 public:
  void Moving(Mintwell::WorkerState state, float progress, const std::vector<float>& normalized) {
    ShowContentOnMoving(state, progress, normalized);
  }
};

TEST(ProductAnimatorTest, RowsTurnToRawOneByOneWhilePlacing) {
  ProductScene scene;
  auto& group = scene.Animator<SteppedProducts>(3);
  // Four equal segments: placing is the second, from 0.25 to 0.5.
  const std::vector<float> quarters{0.25f, 0.25f, 0.25f, 0.25f};
  group.Moving(Mintwell::WorkerState::MovingToInput, 0.1f, quarters);
  // 0.1 lies in the first quarter and is 0.1 / 0.25 = 0.4 of it.
  EXPECT_NEAR(scene.Line().entering->seen.back(), 0.4f, 1e-5f);
  // Each value lies at or just past the start of a row's third: 0, 0.34 * 3 = 1.02 and 0.67 * 3 =
  // 2.01 pick rows 0, 1 and 2. The rows after the picked one must still show nothing.
  for (const float sub : {0.0f, 0.34f, 0.67f}) {
    group.Moving(Mintwell::WorkerState::MovingToInput, 0.25f + 0.25f * sub, quarters);
    const int row = static_cast<int>(std::floor(sub * 3));
    EXPECT_EQ(Shown(*group.Products()[row]), 0) << "row " << row << " raw once the placing reaches " << sub;
    for (int later = row + 1; later < 3; ++later) EXPECT_EQ(Shown(*group.Products()[later]), -1) << later;
  }
  EXPECT_NEAR(scene.Line().placing->seen.back(), 0.67f, 1e-4f);
  group.Moving(Mintwell::WorkerState::MovingToOutput, 0.1f, quarters);
  EXPECT_EQ(Shown(*group.Products()[1]), 1) << "finished on the way out";
  // 0.6 lies in the third quarter, beyond the one in which the rows stand at the machine.
  group.Moving(Mintwell::WorkerState::MovingToOutput, 0.6f, quarters);
  EXPECT_EQ(Shown(*group.Products()[1]), -1) << "gone once past the machine";
}

struct PhaseCase {
  const char* name;
  float progress;
  int phase;
};

class ModelGroupPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

// Key points 2 apart, rows 0.9 long in all: moving weights 2/5.3, then 1.1/5.3 three times, of the
// half of the cycle spent moving.
constexpr float FirstMove = 0.5f * 2.0f / 5.3f;
// A later move is shorter because the group already reaches 0.9 of the 2 between key points.
// FirstMove is about 0.189 and LaterMove about 0.104, and one of the first with three of the later
// make up the moving half.
constexpr float LaterMove = 0.5f * 1.1f / 5.3f;

TEST_P(ModelGroupPhaseTest, SpendsHalfTheCycleMovingAndAnEighthInEachStep) {
  ProductScene scene;
  auto& group = scene.Animator<ProductModelGroupAnimator>(3);
  ASSERT_EQ(group.PhaseWeights().size(), 8u);
  EXPECT_NEAR(group.TotalDistance(), 5.3f, 1e-5f);
  float moving = 0.0f;
  // Even phases are moves, weighted by their distance, and odd ones are steps at the machine. Four
  // steps of 0.125 take the other half of the cycle.
  for (int phase = 0; phase < 8; ++phase) {
    if (phase % 2 == 0)
      moving += group.PhaseWeights()[phase];
    else
      EXPECT_NEAR(group.PhaseWeights()[phase], 0.125f, 1e-6f);
  }
  EXPECT_NEAR(moving, 0.5f, 1e-5f);
  group.Interp(GetParam().progress);
  EXPECT_EQ(group.State(), GetParam().phase);
}

// Placing ends at about 0.189 + 0.125 = 0.314, so ToTheCrusher, at about 0.319, is just inside
// phase 2. That move ends at about 0.417, and Crushing is tested at about 0.427. Collecting takes
// the last eighth, from 0.875 on.
INSTANTIATE_TEST_SUITE_P(Cases, ModelGroupPhaseTest,
                         ::testing::Values(PhaseCase{"Entering", 0.01f, 0},
                                           PhaseCase{"Placing", FirstMove + 0.01f, 1},
                                           PhaseCase{"ToTheCrusher", FirstMove + 0.13f, 2},
                                           PhaseCase{"Crushing", FirstMove + 0.125f + LaterMove + 0.01f, 3},
                                           PhaseCase{"Collecting", 0.99f, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProductModelGroupAnimatorTest, AProgressOfOneChangesNothing) {
  ProductScene scene;
  auto& group = scene.Animator<ProductModelGroupAnimator>(3);
  // Puts the group into its last phase first, so that a jump back to the start at 1 would show in
  // the state, the place or the calls.
  group.Interp(0.99f);
  const glm::vec3 place = group.GetTransform().Position();
  const auto calls = scene.Line().calls;
  group.Interp(1.0f);
  EXPECT_EQ(group.State(), 7);
  EXPECT_EQ(group.GetTransform().Position(), place);
  EXPECT_EQ(scene.Line().calls, calls);
}

TEST(ProductModelGroupAnimatorTest, TheCollectingSoundPlaysOncePerRow) {
  ProductScene scene;
  auto& group = scene.Animator<ProductModelGroupAnimator>(3);
  const float start = 1.0f - 0.125f;
  // About 33 frames fall to each row, so a sound fired on every frame would be counted 100 times
  // and not 3. The last frame is at 0.99 of the phase and stays below a progress of 1, at which
  // Interp does nothing.
  for (int frame = 0; frame < 100; ++frame) group.Interp(start + 0.125f * static_cast<float>(frame) / 100.0f);
  const auto ends = std::count(scene.Line().calls.begin(), scene.Line().calls.end(), "End");
  EXPECT_EQ(ends, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(*group.Products()[i]), -1) << "collected rows show nothing";
}

TEST(ProductModelGroupAnimatorTest, PlacingRaisesEachRowHalfWayThroughItsShare) {
  ProductScene scene;
  auto& group = scene.Animator<ProductModelGroupAnimator>(3);
  // Phase 1 runs over [FirstMove, FirstMove + 0.125]; row r over its third of it, shown past its half.
  const auto at = [](float u) { return FirstMove + 0.125f * u; };
  // Within a row's share a runs from 0 to 2 as 2 * (3u - row): 0.1 gives 0.6 for row 0, and 0.9
  // gives 2 * (2.7 - 2) = 1.4 for row 2. A row is shown once a is more than 1.
  group.Interp(at(0.1f));  // row 0, a = 0.6
  EXPECT_EQ(Shown(*group.Products()[0]), -1);
  group.Interp(at(0.2f));  // row 0, a = 1.2
  EXPECT_EQ(Shown(*group.Products()[0]), 0);
  EXPECT_NEAR(group.animationContent->LocalPosition().x, 0.0f, 1e-5f);
  group.Interp(at(0.5f));  // row 1, a = 1.0: not yet
  EXPECT_EQ(Shown(*group.Products()[1]), -1);
  // By a = 1 the content has slid one row spacing, so row 1 now stands where row 0 stood when it
  // was shown.
  EXPECT_NEAR(group.animationContent->LocalPosition().x, -0.3f, 1e-5f) << "the rows slide in one by one";
  group.Interp(at(0.9f));  // row 2, a = 1.4
  EXPECT_EQ(Shown(*group.Products()[1]), 0);
  EXPECT_EQ(Shown(*group.Products()[2]), 0);
  EXPECT_NEAR(scene.Line().placing->seen.back(), 0.9f, 1e-4f);
}

TEST(ProductGroupAnimatorTest, PlacesCrushesAndFinishesRowsAlongItsNineKeyPoints) {
  ProductScene scene;
  auto& group = scene.Animator<ProductGroupAnimator>(3);
  ASSERT_EQ(group.KeyPoints().size(), 9u);
  ASSERT_EQ(group.Normalized().size(), 8u);
  // Running sums of the eight shares: starts[i] is the progress at which segment i begins, and the
  // ninth entry is the end of the last one.
  std::vector<float> starts{0.0f};
  for (float n : group.Normalized()) starts.push_back(starts.back() + n);
  // Halfway through segment 1 (placing): row 1 raw.
  group.Interp(starts[1] + group.Normalized()[1] * 0.5f);
  EXPECT_EQ(Shown(*group.Products()[1]), 0);
  EXPECT_NEAR(scene.Line().placing->seen.back(), 0.5f, 1e-4f);
  // Segment 3 (crushing) at sub-progress 0.9: row 2, e = 0.7, finished.
  group.Interp(starts[3] + group.Normalized()[3] * 0.9f);
  // 0.9 * 3 = 2.7: the whole part picks row 2, and the fraction 0.7 is the value that reaches the
  // crushing probe.
  EXPECT_EQ(Shown(*group.Products()[2]), 1);
  EXPECT_NEAR(scene.Line().crushing->seen.back(), 0.7f, 1e-3f);
  // The group moves from the first key point to the last by the whole progress.
  group.Interp(0.5f);
  const glm::vec3 expected =
      group.KeyPoints().front() + (group.KeyPoints().back() - group.KeyPoints().front()) * 0.5f;
  EXPECT_NEAR(group.GetTransform().Position().x, expected.x, 1e-4f);
}

}  // namespace
}  // namespace Velmora::Grillhaus

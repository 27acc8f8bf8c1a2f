/*
 * Feeds made-up pointer and key events into a scene world's input system and checks what two
 * gesture components and the key queries report. The fixture puts both gestures on one object, and
 * their handlers append to vectors that the tests read after the events. A press, drag or pinch is
 * built as down, move and up calls under a pointer id, with a world frame in between where time
 * has to pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Input/EventSystem.h"
#include "Platform/Input/Gestures.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

using namespace Velmora::Platform;

namespace {

class GestureTest : public ::testing::Test {
 protected:
  // The member initialisers below have run by the time this body starts, so the scene already
  // exists here.
  GestureTest() {
    auto rig = scene_->CreateObject("rig");
    tap_ = &rig->AddComponent<TapGesture>();
    transform_ = &rig->AddComponent<ScreenTransformGesture>();
    taps_ = tap_->Tapped.Subscribe(
        [this](const TapGesture&, const TapEventArgs& e) { tapped_.push_back(e.ScreenPosition); });
    moves_ = transform_->Transformed.Subscribe(
        [this](const ScreenTransformGesture&, const TransformEventArgs& e) { transformed_.push_back(e); });
  }
  void Wait(double seconds) { world_.Frame(seconds); }

  // Order matters: the scene and the input system both come from the world, so it has to be built
  // first. The subscriptions come last and are destroyed first, while the vectors their handlers
  // write to still exist.
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  InputSystem& input_ = world_.Service<InputSystem>();
  TapGesture* tap_ = nullptr;
  ScreenTransformGesture* transform_ = nullptr;
  std::vector<glm::vec2> tapped_;
  std::vector<TransformEventArgs> transformed_;
  Disposable taps_, moves_;
};

struct TapCase {
  const char* name;
  double hold;
  glm::vec2 releaseAt;
  bool taps;
};

class TapTest : public GestureTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, AQuickStillPressIsATap) {
  const TapCase& c = GetParam();
  input_.PointerDown(0, {100, 100});
  Wait(c.hold);
  input_.PointerMove(0, c.releaseAt);
  input_.PointerUp(0, c.releaseAt);
  EXPECT_EQ(tapped_.size(), c.taps ? 1u : 0u);
}

// The failing rows break one limit at a time: 0.8 s without moving, or 60 units within 0.1 s. The
// passing row drifts 5 units, so small movement is tolerated.
INSTANTIATE_TEST_SUITE_P(Taps, TapTest,
                         ::testing::Values(TapCase{"Quick", 0.1, {105, 100}, true},
                                           TapCase{"HeldTooLong", 0.8, {100, 100}, false},
                                           TapCase{"MovedTooFar", 0.1, {160, 100}, false}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(GestureTest, TwoFingersSpreadingReportTheirScaleChange) {
  input_.PointerDown(0, {100, 100});
  input_.PointerDown(1, {200, 100});
  EXPECT_EQ(input_.TouchCount(), 2);
  input_.PointerMove(1, {220, 100});  // spread 50 -> 60 around a centre that moved 10
  ASSERT_EQ(transformed_.size(), 1u);
  EXPECT_EQ(transformed_[0].NumPointers, 2);
  // The centre goes from x = 150 to x = 160 and each finger's distance from it grows from 50 to
  // 60, so the scale is 60 / 50 = 1.2.
  EXPECT_NEAR(transformed_[0].DeltaScale, 1.2f, 1e-5f);
  EXPECT_NEAR(transformed_[0].DeltaPosition.x, 10.0f, 1e-5f);
  input_.PointerUp(1, {220, 100});
  input_.PointerUp(0, {100, 100});
  EXPECT_TRUE(tapped_.empty());  // two fingers make no tap
}

TEST_F(GestureTest, OneFingerPansPastTheThresholdOnly) {
  input_.PointerDown(0, {100, 100});
  // Two units stay under the threshold, so nothing is reported yet.
  input_.PointerMove(0, {102, 100});
  EXPECT_TRUE(transformed_.empty());
  input_.PointerMove(0, {110, 100});
  ASSERT_EQ(transformed_.size(), 1u);
  EXPECT_EQ(transformed_[0].NumPointers, 1);
  // The delta is 10, measured from the press at 100, not 8 from the last move: the movement held
  // back below the threshold is included in the first report.
  EXPECT_FLOAT_EQ(transformed_[0].DeltaPosition.x, 10.0f);
  EXPECT_FLOAT_EQ(transformed_[0].DeltaScale, 1.0f);
  transform_->Cancel();
  input_.PointerMove(0, {130, 100});
  EXPECT_EQ(transformed_.size(), 1u);  // a cancelled gesture forgets its pointers
}

TEST_F(GestureTest, PointerModeLeavesTheGesturesOutAndKeysHaveFrameEdges) {
  input_.SetMode(InputMode::Pointer);
  input_.PointerDown(0, {100, 100});
  input_.PointerUp(0, {100, 100});
  EXPECT_TRUE(tapped_.empty());
  input_.KeyDown(KeyCode::Escape);
  EXPECT_TRUE(input_.GetKeyDown(KeyCode::Escape));
  // A new frame clears the pressed and released edges but leaves the held state, which lasts until
  // KeyUp.
  input_.BeginFrame();
  EXPECT_FALSE(input_.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input_.GetKey(KeyCode::Escape));
  input_.KeyUp(KeyCode::Escape);
  EXPECT_TRUE(input_.GetKeyUp(KeyCode::Escape));
  input_.BeginFrame();
  EXPECT_FALSE(input_.GetKeyUp(KeyCode::Escape));
}

}  // namespace

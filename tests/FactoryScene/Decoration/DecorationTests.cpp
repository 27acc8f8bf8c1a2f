/*
 * Tests showing and hiding an object by scroll position, a linear range mapping, and the random
 * placement of decorations. The scroll tests share a fixture in which one loop drives both the
 * scene and the tweens: a test moves the content, runs a frame and then looks at the target. The
 * random tests fix no seed, so they check bounds and proportions instead of exact values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FactoryScene/Decoration/DecoObjectRandomTransform.h"
#include "FactoryScene/Decoration/DisplayConditionByScrollView.h"
#include "FactoryScene/Decoration/FloatExtensions.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"

namespace {

using Velmora::Platform::Gui::RectTransform;
using Velmora::Platform::Gui::ScrollRect;

// Counts the calls and then passes them to the base, so a test can tell a real change from a
// repeated check while the object is still switched as usual.
class CountingCondition : public DisplayConditionByScrollView {
 public:
  void HandleOnOff(bool isShow) override {
    ++calls;
    DisplayConditionByScrollView::HandleOnOff(isShow);
  }
  int calls = 0;
};

// A scroll view whose content the test moves, and an object shown or hidden by where it is.
class ScrollConditionTest : public ::testing::Test {
 protected:
  ScrollConditionTest() {
    world_.Attach(loop_);
    runner_.Attach(loop_);
    auto view = scene_->CreateObject("ScrollView");
    view->AddComponent<RectTransform>().SetSizeDelta({400, 400});
    scroll_ = &view->AddComponent<ScrollRect>();
    // With any other movement type the scroll view could pull the content back into its bounds,
    // and positions such as y 300 or -50 would not hold through the frame.
    scroll_->SetMovementType(ScrollRect::MovementType::Unrestricted);
    auto content = view->CreateChild("Content");
    content_ = &content->AddComponent<RectTransform>();
    scroll_->SetContent(content_);
    target_ = scene_->CreateObject("Target");
    // The width of 200 is the distance the slide test expects the button to move out: x -200.
    target_->AddComponent<RectTransform>().SetSizeDelta({200, 80});
  }
  // Members are destroyed in reverse order, so the target and the scene go before the runner.
  // Slides still under way are ended first, while the transforms they move exist.
  ~ScrollConditionTest() override { runner_.KillAll(); }

  // Moves the content and runs one frame, in which the conditions look at it, so expectations can
  // follow the call directly.
  void ScrollTo(float x, float y) {
    content_->SetPosition({x, y, 0});
    loop_.Frame(0.05);
  }

  Velmora::Platform::GameLoop loop_;
  Velmora::Platform::SceneWorld world_;
  Velmora::Platform::TweenRunner runner_;
  // Must stay declared after world_, because its initializer uses it.
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  std::shared_ptr<Velmora::Platform::SceneObject> target_;
};

TEST_F(ScrollConditionTest, PassingAThresholdHidesTheObjectAndComingBackShowsItOnChangesOnly) {
  auto& condition = scene_->CreateObject("Condition")->AddComponent<CountingCondition>();
  condition.targetScrollRect = scroll_;
  condition.objectForHiddenOrDisplay = target_.get();
  condition.hiddenIfMinY = true;
  condition.tarMin = {0, 100};
  // Matches the target's real state, so the first frame within the limits is no change and makes
  // no call.
  condition.isCurrentShow = true;
  // The limit itself still counts as shown: y 100 keeps the object and 100.5 hides it with the
  // first call. At 300 it is already hidden, so the count stays 1, and the return to 100 makes the
  // second call.
  const struct {
    float y;
    bool shown;
    int calls;
  } steps[] = {{0, true, 0},    {100, true, 0}, {100.5f, false, 1},
               {300, false, 1}, {100, true, 2}, {-50, true, 2}};
  for (const auto& step : steps) {
    ScrollTo(0, step.y);
    EXPECT_EQ(target_->ActiveSelf(), step.shown) << step.y;
    EXPECT_EQ(condition.calls, step.calls) << step.y;
  }
}

TEST_F(ScrollConditionTest, EachEnabledThresholdHidesOnItsOwnSide) {
  auto& condition = scene_->CreateObject("Condition")->AddComponent<DisplayConditionByScrollView>();
  condition.targetScrollRect = scroll_;
  condition.objectForHiddenOrDisplay = target_.get();
  condition.hiddenIfMinX = true;
  condition.hiddenIfMaxX = true;
  condition.hiddenIfMaxY = true;
  condition.tarMin = {50, 0};
  condition.tarMax = {-50, -20};
  // A minimum hides above its value and a maximum below it: x 60 passes 50, x -60 passes -50 and y
  // -30 passes -20. One crossed limit is enough, and the corner (50, -20) lies exactly on two of
  // them and is shown.
  const struct {
    float x, y;
    bool shown;
  } cases[] = {{0, 0, true}, {60, 0, false}, {0, 0, true}, {-60, 0, false}, {0, -30, false}, {50, -20, true}};
  for (const auto& c : cases) {
    ScrollTo(c.x, c.y);
    EXPECT_EQ(target_->ActiveSelf(), c.shown) << c.x << ", " << c.y;
  }
}

TEST_F(ScrollConditionTest, TheBackToStartButtonSlidesInAndOutAndStaysOn) {
  auto& condition =
      scene_->CreateObject("Condition")->AddComponent<BackToLeftTopButtonDisplayConditionByScrollView>();
  condition.Inject(&runner_);
  condition.targetScrollRect = scroll_;
  condition.objectForHiddenOrDisplay = target_.get();
  condition.hiddenIfMaxY = true;
  condition.tarMax = {0, 0};
  condition.isCurrentShow = true;
  ScrollTo(0, -10);  // hidden: slides out to minus its width
  // Five more frames give the slide another 0.25 seconds to finish.
  for (int i = 0; i < 5; ++i) loop_.Frame(0.05);
  // This variant hides by moving the object away, so it must stay active where the plain condition
  // would switch it off.
  EXPECT_TRUE(target_->ActiveSelf());
  EXPECT_NEAR(target_->GetTransform().Position().x, -200, 1e-3);
  ScrollTo(0, 10);
  // The second frame at the same place gives the slide begun by the change time to move x off
  // -200.
  ScrollTo(0, 10);
  EXPECT_GT(target_->GetTransform().Position().x, -200) << "under way";
  for (int i = 0; i < 5; ++i) loop_.Frame(0.05);
  EXPECT_NEAR(target_->GetTransform().Position().x, 100, 1e-3);
}

TEST_F(ScrollConditionTest, WithoutAnObjectOrAContentNothingHappens) {
  auto& condition = scene_->CreateObject("Condition")->AddComponent<CountingCondition>();
  condition.objectForHiddenOrDisplay = target_.get();
  condition.hiddenIfMinY = true;
  // No scroll view is set yet, so there is no position to judge by and no call may come.
  ScrollTo(0, 500);
  EXPECT_EQ(condition.calls, 0);
  condition.targetScrollRect = scroll_;
  condition.objectForHiddenOrDisplay = nullptr;
  ScrollTo(0, 600);
  EXPECT_EQ(condition.calls, 0);
}

// The short form takes a fraction of the target range: 0.25 of 0 to 8 is 2. The long form first
// finds the fraction in the source range: 5 in 0 to 10 is 0.5, giving 150 in 100 to 200. Values
// outside go on along the same line, so -5 gives 50.
TEST(FloatExtensionsTest, MapsLinearlyWithoutClamping) {
  EXPECT_FLOAT_EQ(FloatExtensions::Map(0.25f, 0, 8), 2);
  EXPECT_FLOAT_EQ(FloatExtensions::Map(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(FloatExtensions::Map(1.5f, 0, 8), 12);
  EXPECT_FLOAT_EQ(FloatExtensions::Map(-5, 0, 10, 100, 200), 50);
  EXPECT_FLOAT_EQ(FloatExtensions::Map(5, 10, 0, 0, 1), 0.5f) << "a falling source span";
}

TEST(DecoObjectRandomTransformTest, RandomVisibilityHidesAboutHalfAndHiddenOnesKeepTheirTransform) {
  Velmora::Platform::GameLoop loop;
  Velmora::Platform::SceneWorld world;
  world.Attach(loop);
  auto scene = world.CreateScene("Main");
  constexpr int count = 400;
  std::vector<DecoObjectRandomTransform*> decos;
  for (int i = 0; i < count; ++i) {
    auto object = scene->CreateObject("Deco");
    object->GetTransform().SetLocalPosition({1, 2, 3});
    auto& deco = object->AddComponent<DecoObjectRandomTransform>();
    deco.randomVisible = true;
    deco.randomOffset = true;
    // The value is the full width of the spread, centred on the start: x stays within 1 ± 5, z
    // within 3 ± 2, and y does not move at all.
    deco.offsetValue = {10, 0, 4};
    decos.push_back(&deco);
  }
  loop.Frame(0.05);
  int hidden = 0;
  for (auto* deco : decos) {
    const glm::vec3 p = deco->GetTransform().LocalPosition();
    if (!deco->GameObject().ActiveSelf()) {
      ++hidden;
      EXPECT_EQ(p, glm::vec3(1, 2, 3));
    } else {
      EXPECT_LE(std::abs(p.x - 1), 5.0f);
      EXPECT_EQ(p.y, 2.0f);
      EXPECT_LE(std::abs(p.z - 3), 2.0f);
    }
  }
  // With an even chance, 400 objects give about 200 hidden with a standard deviation of 10. The
  // limits of 140 and 260 are six deviations away, so a chance failure is very unlikely.
  EXPECT_GT(hidden, count * 0.35);
  EXPECT_LT(hidden, count * 0.65);
}

TEST(DecoObjectRandomTransformTest,
     SizeAndRotationVaryAroundTheRememberedOnesAndVisibilityIsKeptUnlessRandom) {
  Velmora::Platform::GameLoop loop;
  Velmora::Platform::SceneWorld world;
  world.Attach(loop);
  auto scene = world.CreateScene("Main");
  auto object = scene->CreateObject("Deco");
  // Set before the first frame, since the size remembered in origSize is expected to be this one.
  object->GetTransform().SetLocalScale({2, 2, 2});
  auto& deco = object->AddComponent<DecoObjectRandomTransform>();
  deco.randomSize = true;
  deco.sizeValue = {1, 1, 0};
  deco.randomRotate = true;
  deco.rotateValue = {0, 0, 20};
  loop.Frame(0.05);
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(deco.origSize, glm::vec3(2, 2, 2));
  // Repeated calls must each start from the remembered size. If they built on the last result, the
  // scale could drift beyond 2 ± 0.5.
  for (int i = 0; i < 20; ++i) {
    deco.RandomTransform();
    const glm::vec3 scale = object->GetTransform().LocalScale();
    EXPECT_LE(std::abs(scale.x - 2), 0.5f);
    EXPECT_EQ(scale.z, 2.0f);
    float z = object->GetTransform().EulerAngles().z;
    // Angles may be read as 0 to 360, so a turn of -10 can come back as 350. Taking off 360 makes
    // it comparable with the limit of 10, half of the 20 set above.
    if (z > 180) z -= 360;
    EXPECT_LE(std::abs(z), 10.0f + 1e-3f);
  }
}

}  // namespace

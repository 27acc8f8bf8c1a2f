/*
 * Scrolls a tall list inside a shorter viewport by pointer, wheel and direct setting, and reads
 * back the content's anchored position. The content is 1500 high in a 500 viewport, which leaves
 * 1000 units of travel: y is 0 at the top and 1000 at the bottom, and the normalised position is 1
 * - y / 1000. Pointer input goes through the event system, while inertia and spring-back advance
 * with the frames.
 */
#include "GuiFixture.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/ScrollMath.h"
#include "Platform/Gui/ScrollRect.h"

namespace Velmora::Platform::Gui {
namespace {

// A vertical list: a 400 x 500 viewport at (100, 100) and content_ 1500 high pinned to its top.
class ScrollRectTest : public GuiFixture {
 protected:
  ScrollRectTest() {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& viewObject = MakeBox(canvas.GameObject(), "Scroll", {300, 350}, {400, 500}).GameObject();
    viewObject.AddComponent<Image>();
    viewObject.AddComponent<RectMask>();
    scroll_ = &viewObject.AddComponent<ScrollRect>();
    content_ = &MakeElement(viewObject, "Content", {0, 1}, {1, 1});
    // With the pivot on the top edge, the anchored y is the height of the content's top above the
    // viewport's top, so scrolling towards the end makes it grow.
    content_->SetPivot({0.5f, 1});
    content_->SetSizeDelta({0, 1500});
    content_->SetAnchoredPosition({0, 0});
    scroll_->SetContent(content_);
    scroll_->SetHorizontal(false);
    Frame();
  }

  // Moves in equal steps with a frame after each, so the view sees motion over time and can
  // measure a speed. The last step lands exactly on the target, and no frame follows the release,
  // so callers read the state as the pointer left it.
  void Drag(Vector2 from, Vector2 to, int steps = 5) {
    events_.PointerDown(0, from);
    for (int i = 1; i <= steps; ++i) {
      events_.PointerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    events_.PointerUp(0, to);
  }

  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionIsOneAtTheTopAndZeroAtTheBottom) {
  EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 1);
  scroll_->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, 1000);
  scroll_->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, 500);
  EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointer) {
  // The pointer goes up by 300 and the content follows one to one: y = 300 and 1 - 300 / 1000 =
  // 0.7.
  Drag({300, 200}, {300, 500});
  EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, 300);
  EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 0.7f);
}

TEST_F(ScrollRectTest, ElasticOverPullIsDampedAndSpringsBack) {
  // Without inertia the release adds no fling, and only the spring moves the content afterwards.
  scroll_->SetInertia(false);
  Drag({300, 500}, {300, 200});  // pulls 300 down past the top
  const float pulled = content_->AnchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -300);
  // One formula applied to the whole pull of 300 gives the result, so the damping does not build
  // up over the five steps.
  EXPECT_FLOAT_EQ(pulled, -RubberDelta(300, 500));
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(content_->AnchoredPosition().y, 0, 0.01f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheBounds) {
  scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
  Drag({300, 500}, {300, 200});
  EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, 0);
  // One drag inside the viewport covers at most 480, so it takes three: 480, 960, then 1440 cut to
  // the limit of 1000.
  Drag({300, 100}, {300, 580});
  Drag({300, 100}, {300, 580});
  Drag({300, 100}, {300, 580});
  EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, 1000);
}

TEST_F(ScrollRectTest, FlingKeepsGoingAndSlowsDown) {
  Drag({300, 200}, {300, 400}, 2);
  const float released = content_->AnchoredPosition().y;
  const float speed = scroll_->Velocity().y;
  EXPECT_GT(speed, 0);
  Frame();
  EXPECT_GT(content_->AnchoredPosition().y, released);
  EXPECT_LT(scroll_->Velocity().y, speed);
  for (int i = 0; i < 600; ++i) Frame();
  // The speed has to end at zero, not merely become small.
  EXPECT_FLOAT_EQ(scroll_->Velocity().y, 0);
}

TEST_F(ScrollRectTest, WheelScrollsAndDisabledViewIgnoresDrags) {
  // A wheel delta of -40 moves the content up by 40 at once, without a frame.
  events_.Scroll({300, 350}, {0, -40});
  EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, 40);
  scroll_->SetEnabled(false);
  Drag({300, 200}, {300, 500});
  EXPECT_FLOAT_EQ(content_->AnchoredPosition().y, 40);
}

struct SnapCase {
  const char* name;
  float itemTop;   // from the content_'s top
  float expected;  // vertical normalised position that centres it
};

// Middle, for example, has its centre at 700 + 50 = 750, and 1 - (750 - 250) / 1000 = 0.5. An item
// at depth 0 would need 1.2 and one at 1400 would need -0.2, so they stop at 1 and 0.
class ScrollSnap : public ScrollRectTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(ScrollSnap, CentresTheItemWithinTheContent) {
  auto& item = MakeElement(content_->GameObject(), "Item", {0, 1}, {1, 1});
  item.SetPivot({0.5f, 1});
  item.SetSizeDelta({0, 100});
  item.SetAnchoredPosition({0, -GetParam().itemTop});
  const Vector2 target = scroll_->NormalizedPositionToShow(item, {0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_NEAR(target.y, GetParam().expected, 1e-5f);
  scroll_->SetNormalizedPosition(target);
  Frame();
  // At either limit the clamp may keep the item off centre, so its place on the screen is checked
  // only in between.
  if (GetParam().expected > 0 && GetParam().expected < 1) {
    EXPECT_NEAR(ScreenRect(item).Center().y, 350, 0.01f);  // the viewport's centre
  }
}

// Centre of an item at depth d is d + 50 below the top; it shows centred at position
// 1 − (d + 50 − 250) / 1000, clamped.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollSnap,
                         ::testing::Values(SnapCase{"AlreadyCentred", 200, 1}, SnapCase{"Middle", 700, 0.5f},
                                           SnapCase{"NearTheTopStopsAtTheTop", 0, 1},
                                           SnapCase{"NearTheEndStopsAtTheEnd", 1400, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Platform::Gui

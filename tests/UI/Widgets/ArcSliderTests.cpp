/*
 * Checks how an arc slider converts between value, angle, handle position and pointer position.
 * Angles start at the top of the ellipse inscribed in the container and grow anticlockwise, so 90
 * is the left end, 180 the bottom and 270 the right. With the initial limits, values 0 to 1 cover
 * 0 to 360 degrees. The fixture records raised values and builds pointer events from screen
 * points, and a Frame call lets the layout settle before screen positions are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Platform/Gui/GuiFixture.h"
#include "Platform/Input/PointerEventData.h"
#include "UI/Widgets/ArcSlider.h"

using namespace Velmora;
using namespace Velmora::UI;
using namespace Velmora::Platform::Gui;

namespace {

// A 200 x 100 container centred at (500, 500) with its pivot in the middle, a 20 x 20 handle in
// it and the slider on the container.
class ArcSliderTest : public GuiFixture {
 protected:
  ArcSliderTest() {
    Canvas& canvas = MakeCanvas("Canvas");
    container_ = &MakeBox(canvas.GameObject(), "Container", {500, 500}, {200, 100});
    handle_ = &MakeBox(container_->GameObject(), "Handle", {0, 0}, {20, 20});
    slider_ = &container_->GameObject().AddComponent<ArcSlider>();
    slider_->SetHandleRect(handle_);
    // Subscribed after the handle is set, so raised_ holds just what the later calls report.
    sub_ = slider_->onValueChanged().Subscribe([this](float v) { raised_.push_back(v); });
    Frame();
  }
  Platform::PointerEventData At(Vector2 screen) const {
    Platform::PointerEventData data;
    data.position = screen;
    return data;
  }
  // The handle's centre on the screen.
  Vector2 HandleCentre() const { return ScreenRect(*handle_).Center(); }

  RectTransform* container_ = nullptr;
  RectTransform* handle_ = nullptr;
  ArcSlider* slider_ = nullptr;
  std::vector<float> raised_;
  Platform::Disposable sub_;
};

TEST_F(ArcSliderTest, AQuarterValueSitsAtTheLeftEndOfTheEllipse) {
  slider_->SetValue(0.25f);
  EXPECT_FLOAT_EQ(slider_->angle(), 90.0f);
  // Anchors are fractions of the container: 0.25 * 360 = 90 degrees gives (0, 0.5), the middle of
  // the left edge.
  EXPECT_NEAR(handle_->AnchorMin().x, 0.0f, 1e-5f);
  EXPECT_NEAR(handle_->AnchorMin().y, 0.5f, 1e-5f);
  EXPECT_EQ(handle_->AnchorMin(), handle_->AnchorMax());
  slider_->SetValue(1.0f);  // 360 degrees: the top, like 0
  EXPECT_NEAR(handle_->AnchorMin().x, 0.5f, 1e-5f);
  EXPECT_NEAR(handle_->AnchorMin().y, 1.0f, 1e-5f);
}

TEST_F(ArcSliderTest, EqualLimitsPinTheAngleToTheStart) {
  slider_->SetStartAngle(30.0f);
  // The maximum is 1 as well, so the range is empty and the value has no relative position in it.
  // The angle falls back to the start.
  slider_->SetMinValue(1.0f);
  EXPECT_FLOAT_EQ(slider_->angle(), 30.0f);
}

struct ClampCase {
  const char* name;
  float start, end, input, expected;
};

class ArcClampAngle : public ArcSliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ArcClampAngle, KeepsInsideAndSnapsOutsideToTheNearerEnd) {
  const ClampCase& c = GetParam();
  slider_->SetStartAngle(c.start);
  slider_->SetEndAngle(c.end);
  EXPECT_FLOAT_EQ(slider_->ClampAngle(c.input), c.expected);
}

// Outside the arc, the shorter way round decides: 100 is 10 degrees from 90 but 170 from -90, so
// it snaps to 90. 180 is 90 degrees from both ends, and the tie goes to the start, also when the
// limits are reversed. On a full circle, 725 wraps by two turns to 5.
INSTANTIATE_TEST_SUITE_P(Cases, ArcClampAngle,
                         ::testing::Values(ClampCase{"TieGoesToStart", -90, 90, 180, -90},
                                           ClampCase{"NearerToEnd", -90, 90, 100, 90},
                                           ClampCase{"InsideNegative", -90, 90, -45, -45},
                                           ClampCase{"ReversedInside", 90, -90, 45, 45},
                                           ClampCase{"ReversedOutside", 90, -90, 180, 90},
                                           ClampCase{"FullCircle", 0, 360, 725, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcSliderTest, WholeNumbersRoundHalvesToEven) {
  slider_->SetMaxValue(10.0f);
  slider_->SetWholeNumbers(true);
  raised_.clear();
  for (auto [input, stored] : std::vector<std::pair<float, float>>{{2.5f, 2}, {3.5f, 4}, {7.4f, 7}}) {
    slider_->SetValue(input);
    EXPECT_FLOAT_EQ(slider_->value(), stored) << input;
  }
  slider_->SetAngle(180.0f);  // the middle of the arc
  EXPECT_FLOAT_EQ(slider_->value(), 5.0f);
}

TEST_F(ArcSliderTest, OnlyRealChangesRaiseAndLoweringTheMaximumClamps) {
  slider_->SetValue(1.0f);  // already 1
  EXPECT_TRUE(raised_.empty());
  // The stored value 1 no longer fits, so it is clamped to 0.5 and reported once.
  slider_->SetMaxValue(0.5f);
  EXPECT_EQ(raised_, (std::vector<float>{0.5f}));
}

TEST_F(ArcSliderTest, APressOnTheHandleKeepsItAndADragKeepsTheGrabPoint) {
  slider_->SetValue(0.25f);  // left end, screen (400, 500)
  Frame();
  // 5 units above the centre is still inside the 20 x 20 handle, so the press records a grab
  // offset of (0, 5) instead of moving the handle.
  const Vector2 grab = HandleCentre() + Vector2{0, 5};
  auto press = At(grab);
  slider_->OnPointerDown(press);
  EXPECT_FLOAT_EQ(slider_->value(), 0.25f);
  // Dragging the grab point to the bottom end moves the handle there (the grab point stays 5 above).
  auto drag = At(Vector2{500, 450} + Vector2{0, 5});
  // The pointer at (500, 455) minus the offset (0, 5) aims the handle at (500, 450), the bottom
  // end.
  slider_->OnDrag(drag);
  EXPECT_NEAR(slider_->angle(), 180.0f, 0.5f);
}

TEST_F(ArcSliderTest, APressAwayFromTheHandleJumpsToIt) {
  auto press = At({600, 500});  // the right end: -90, i.e. 270
  slider_->OnPointerDown(press);
  // -90 lies outside the 0 to 360 arc and is reported as 270, which gives the value 270 / 360 =
  // 0.75.
  EXPECT_NEAR(slider_->angle(), 270.0f, 1e-3f);
  EXPECT_NEAR(slider_->value(), 0.75f, 1e-5f);
}

TEST_F(ArcSliderTest, OnlyABandAroundTheArcTakesThePointer) {
  EXPECT_TRUE(slider_->IsRaycastLocationValid({500, 550}, nullptr));   // on the arc at the top
  // 541 is 9 below the arc's top at 550, inside the 10 allowed by half of the 20-unit handle.
  EXPECT_TRUE(slider_->IsRaycastLocationValid({500, 541}, nullptr));   // within half the handle
  EXPECT_FALSE(slider_->IsRaycastLocationValid({500, 500}, nullptr));  // the centre
  slider_->SetStartAngle(-90.0f);
  slider_->SetEndAngle(90.0f);
  EXPECT_FALSE(slider_->IsRaycastLocationValid({500, 450}, nullptr));  // the bottom is off the arc
}

}  // namespace

/*
 * Places GUI elements on canvases of known size and compares the resulting rectangles with numbers
 * worked out separately. The screen size and the scaler give the canvas its scale factor, anchors
 * and offsets place an element in canvas units, and the screen rectangle is that result times the
 * factor. After a change of screen or scaler settings a Frame runs before the rectangles are read.
 * Coordinates grow upwards from the lower-left corner, so distances from the top are subtracted
 * from the screen height. The scaler's arithmetic is also checked alone, without a canvas.
 */
#include <glm/gtc/quaternion.hpp>

#include "GuiFixture.h"
#include "Platform/Gui/CanvasScaler.h"

namespace Velmora::Platform::Gui {
namespace {

// The tolerance of 0.01 absorbs float rounding, which the square root in the scale factor makes
// unavoidable.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct ScreenCase {
  const char* name;
  float width, height;
  float scale;       // of a 1080 x 1920 reference matched half by width, half by height
  Rect header;       // stretched across the top, 150 units high, 20 in from the sides
  Rect closeButton;  // 100 x 100, 30 in from the upper-right corner
  Rect dialog;       // 600 x 400 in the centre
};

class AnchoredLayout : public GuiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(AnchoredLayout, ElementsFollowTheScreen) {
  const ScreenCase& c = GetParam();
  SetScreen(static_cast<int>(c.width), static_cast<int>(c.height));
  Canvas& canvas = MakeCanvas("Canvas");
  auto& scaler = canvas.GameObject().AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  scaler.SetMatchWidthOrHeight(0.5f);
  SceneObject& root = canvas.GameObject();
  auto& header = MakeElement(root, "Header", {0, 1}, {1, 1}, {20, -150}, {-20, 0});
  // A child of the header, whose right edge is already 20 in from the canvas, so the button ends
  // 20 + 30 = 50 units from the screen's right edge and 30 from its top.
  auto& close = MakeElement(header.GameObject(), "Close", {1, 1}, {1, 1}, {-130, -130}, {-30, -30});
  auto& dialog = MakeBox(root, "Dialog", {0, 0}, {600, 400});
  // Changing the anchors keeps the anchored position (0, 0) and the size, so the box moves to the
  // middle of the canvas.
  dialog.SetAnchorMin({0.5f, 0.5f});
  dialog.SetAnchorMax({0.5f, 0.5f});
  Frame();

  EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
  ExpectRect(ScreenRect(header), c.header);
  ExpectRect(ScreenRect(close), c.closeButton);
  ExpectRect(ScreenRect(dialog), c.dialog);
}

// Converts a box given in canvas units to screen pixels; x0 counts from the right edge when
// fromRight is set, and fromTop counts downwards. For the close button at 720 x 1280 the scale is
// 2/3, so left = 720 - 150 * 2/3 = 620 and the bottom is 1280 - 130 * 2/3 = 1193.33.
Rect Scaled(float s, float screenW, float screenH, float x0, float fromTop, float w, float h,
            bool fromRight) {
  const float left = fromRight ? screenW - (x0 + w) * s : x0 * s;
  return {left, screenH - (fromTop + h) * s, w * s, h * s};
}

ScreenCase Case(const char* name, float w, float h) {
  // A match of 0.5 averages the two ratios on a logarithmic scale, which is their geometric mean.
  // For 2208 x 1242 that is sqrt(2.0444 * 0.6469) = 1.15.
  const float s = std::sqrt((w / 1080) * (h / 1920));
  // The canvas width in units changes with the screen's shape: 2208 / 1.15 = 1920 in landscape
  // against 1080 at the reference. The stretched header therefore has to be derived from it, while
  // the dialog keeps its fixed size in units.
  const float canvasW = w / s;
  return {name,
          w,
          h,
          s,
          {20 * s, h - 150 * s, (canvasW - 40) * s, 150 * s},
          Scaled(s, w, h, 50, 30, 100, 100, true),
          {w / 2 - 300 * s, h / 2 - 200 * s, 600 * s, 400 * s}};
}

// The names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, AnchoredLayout,
                         ::testing::Values(Case("Reference1080x1920", 1080, 1920),
                                           Case("Small720x1280", 720, 1280),
                                           Case("Tall1080x2340", 1080, 2340),
                                           Case("Tablet1536x2048", 1536, 2048),
                                           Case("Landscape2208x1242", 2208, 1242)),
                         [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public GuiFixture {};

TEST_F(RectTransformTest, ScreenChangeRelaysOutOnTheNextPass) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& panel = MakeElement(canvas.GameObject(), "Panel", {0, 0}, {1, 1}, {10, 10}, {-10, -10});
  Frame();
  // The fixture's starting screen is 1080 x 1920 and the canvas has no scaler, so the insets of 10
  // are plain pixels: 1080 - 20 = 1060.
  ExpectRect(ScreenRect(panel), {10, 10, 1060, 1900});
  SetScreen(720, 1280);
  Frame();
  ExpectRect(ScreenRect(panel), {10, 10, 700, 1260});
}

TEST_F(RectTransformTest, OffsetsAndSizeDeltaAreOneState) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& rect = MakeElement(canvas.GameObject(), "A", {0, 0}, {1, 1}, {10, 20}, {-30, -40});
  // The size delta is offsetMax - offsetMin: -30 - 10 = -40 and -40 - 20 = -60. With the pivot in
  // the middle the anchored position is offsetMin plus half of that: 10 - 20 = -10 and 20 - 30 =
  // -10.
  EXPECT_EQ(rect.SizeDelta(), (Vector2{-40, -60}));
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{-10, -10}));
  EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rect.OffsetMax(), (Vector2{-30, -40}));
  // The anchors span the whole parent, so a width of 100 has to be reached through a negative size
  // delta, 100 - 1080 = -980.
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rect.GetRect().width, 100);
}

TEST_F(RectTransformTest, PivotMovesTheRectAroundThePosition) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& rect = MakeBox(canvas.GameObject(), "A", {100, 100}, {50, 20});
  rect.SetPivot({0, 1});
  // The local rectangle is measured from the pivot. With the pivot at the upper-left corner it
  // reaches 20 down from zero, and the anchored position (100, 100) now marks that corner on the
  // screen.
  ExpectRect(rect.GetRect(), {0, -20, 50, 20});
  ExpectRect(ScreenRect(rect), {100, 80, 50, 20});
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& rect = MakeElement(canvas.GameObject(), "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {-10, -10}, {10, 10});
  rect.SetLocalPosition({30, 40, 0});  // as a position tween does
  // Both anchors sit at the parent's centre, so the local and the anchored position agree; with
  // other anchors they would differ by the anchor's offset from the parent's pivot.
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{30, 40}));
  rect.SetAnchoredPosition3D({1, 2, 3});
  EXPECT_FLOAT_EQ(rect.LocalPosition().z, 3);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{1, 2}));
}

TEST_F(RectTransformTest, InsetFromParentEdges) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& rect = MakeBox(canvas.GameObject(), "A", {0, 0}, {10, 10});
  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 50);
  // Each call sets position and size on one axis only, so the two combine. The right inset gives x
  // = 1080 - 20 - 200 = 860, and the top inset gives y = 1920 - 100 - 50 = 1770.
  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 20, 200);
  ExpectRect(ScreenRect(rect), {1080 - 220, 1920 - 150, 200, 50});
}

TEST_F(RectTransformTest, WorldCornersFollowRotationAndScale) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& rect = MakeBox(canvas.GameObject(), "A", {500, 500}, {100, 50});
  rect.SetLocalScale({2, 2, 1});
  rect.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // Corners keep their place in the unrotated box: index 0 is still the local lower-left one,
  // although the quarter turn carries it to the lower right on the screen.
  const auto corners = rect.GetWorldCorners();
  // Lower-left (-50, -25) scaled to (-100, -50) and turned a quarter: (50, -100).
  EXPECT_NEAR(corners[0].x, 550, 0.01f);
  EXPECT_NEAR(corners[0].y, 400, 0.01f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlace) {
  Canvas& canvas = MakeCanvas("Canvas");
  auto& a = MakeBox(canvas.GameObject(), "A", {300, 300}, {200, 200});
  auto& b = MakeBox(canvas.GameObject(), "B", {700, 900}, {40, 40});
  const Rect before = ScreenRect(b);
  // Passing true keeps the world placement, so the anchored position must be recomputed against
  // the new parent.
  b.GameObject().SetParent(&a.GameObject(), true);
  ExpectRect(ScreenRect(b), before);
  // Moving the new parent by 10 shows that the box really hangs from it and did not merely stay
  // put.
  a.SetAnchoredPosition({310, 300});
  ExpectRect(ScreenRect(b), {before.x + 10, before.y, 40, 40});
}

TEST(CanvasScalerMaths, ScaleFactorByMode) {
  CanvasScaler scaler;
  ScreenInfo screen(2160, 1920);
  screen.dpi = 480;
  // The default mode ignores both resolution and density.
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 1);
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  // The width ratio is 2160 / 1080 = 2 and the height ratio 1920 / 1920 = 1, so each result below
  // tells which axis was used. Expand takes the smaller ratio and Shrink the larger.
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 2);  // width matched
  scaler.SetMatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 1);
  scaler.SetMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 1);
  scaler.SetMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 2);
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
  // Physical size divides the density by 96: 480 / 96 = 5.
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(screen), 5);
  ScreenInfo unknownDensity(1, 1);
  unknownDensity.dpi = 0;
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(unknownDensity), 1);  // no density: the fallback 96
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Both ratios are zero here, and a factor of zero would collapse the canvas and break divisions
  // by it, so 1 is returned.
  EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(ScreenInfo(0, 0)), 1);  // no screen yet
}

}  // namespace
}  // namespace Velmora::Platform::Gui

#include "Platform/Gui/RectTransformUtility.h"

namespace Velmora::Platform::Gui {
namespace {

// At a factor of 2 the box centre (100, 100) lands on pixel (200, 200) and its side of 50 covers
// 100 pixels, from 150 to 250. Going back, pixel 250 is (250 - 200) / 2 = 25 local units right of
// the pivot.
TEST_F(RectTransformTest, ScreenPointsAndRectangles) {
  SetScreen(2160, 3840);
  Canvas& canvas = MakeCanvas("Canvas");
  canvas.SetScaleFactor(2);  // no scaler: the canvas's own factor
  auto& rect = MakeBox(canvas.GameObject(), "A", {100, 100}, {50, 50});
  Frame();
  EXPECT_EQ(RectTransformUtility::ScreenRect(rect), (Rect{150, 150, 100, 100}));
  EXPECT_EQ(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {250, 200}), (Vector2{25, 0}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {249, 249}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {251, 200}));
  EXPECT_EQ(RectTransformUtility::ScreenPointOf(rect, {1, 0.5f}), (Vector2{250, 200}));
}

}  // namespace
}  // namespace Velmora::Platform::Gui

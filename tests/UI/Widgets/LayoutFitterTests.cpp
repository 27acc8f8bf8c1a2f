/*
 * Checks the components that size or reshape interface elements: aspect ratio fitting, scaling
 * into a parent, safe area offsets, grid column widths, aspect layout sizes and image skew. The
 * tests build a small canvas tree, set the component's inputs and compare the resulting rectangle,
 * layout values or mesh. Some components react when they are added or resized, while others are
 * read after a Frame call, so the order of setup steps is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../Platform/Gui/GuiFixture.h"
#include "Platform/Core/Log.h"
#include "Platform/Gui/Fitters.h"
#include "Platform/Gui/LayoutGroup.h"
#include "UI/Widgets/LayoutFitters.h"

using namespace Velmora;
using namespace Velmora::UI;
using namespace Velmora::Platform::Gui;

namespace {

struct RatioCase {
  const char* name;
  float minRatio, maxRatio;
  int width, height;
  float expected;
};

class AutoFitterRatio : public GuiFixture, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(AutoFitterRatio, ClampsTheScreensShape) {
  const RatioCase& c = GetParam();
  SetScreen(c.width, c.height);
  auto& element = MakeElement(MakeCanvas("Canvas").GameObject(), "Fitted", {0, 0}, {1, 1});
  auto& fitter = element.GameObject().AddComponent<AspectRatioFitter>();
  auto& auto_ = element.GameObject().AddComponent<AspectRatioAutoFitter>();
  // The limits are plain fields set after the component is added; the Frame below applies them to
  // the fitter.
  auto_.minRatio = c.minRatio;
  auto_.maxRatio = c.maxRatio;
  Frame();
  EXPECT_NEAR(fitter.AspectRatio(), c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AutoFitterRatio,
    ::testing::Values(RatioCase{"DefaultsAlwaysTheMaximum", 0.75f, 0.4615385f, 1080, 1920, 0.4615385f},
                      RatioCase{"PortraitKeepsItsOwn", 0.4615385f, 0.75f, 1080, 1920, 0.5625f},
                      RatioCase{"TabletClamped", 0.4615385f, 0.75f, 1536, 2048, 0.75f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScalerCase {
  const char* name;
  int mode;
  Vector2 scale, size;
};

class ScalerModes : public GuiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerModes, FitTheReferenceSizeIntoTheParent) {
  const ScalerCase& c = GetParam();
  auto& parent = MakeBox(MakeCanvas("Canvas").GameObject(), "Parent", {500, 500}, {2208, 2484});
  auto& content = MakeBox(parent.GameObject(), "Content", {0, 0}, {10, 10});
  auto& scaler = content.GameObject().AddComponent<UIScaler>();
  scaler.screenMatchMode = c.mode;
  Frame();
  EXPECT_FLOAT_EQ(content.LocalScale().x, c.scale.x);
  EXPECT_FLOAT_EQ(content.LocalScale().y, c.scale.y);
  EXPECT_FLOAT_EQ(content.GetRect().width, c.size.x);
  EXPECT_FLOAT_EQ(content.GetRect().height, c.size.y);
}

// The expected numbers follow from a reference size of 2208 x 1242, which fits the parent 1 time
// across and 2 times down. Stretch uses both factors, Expand the smaller and Shrink the larger for
// both axes. In each case size times scale gives the parent's 2208 x 2484, for example 1104 * 2 =
// 2208.
INSTANTIATE_TEST_SUITE_P(Modes, ScalerModes,
                         ::testing::Values(ScalerCase{"Stretch", 0, {1, 2}, {2208, 1242}},
                                           ScalerCase{"Expand", 1, {1, 1}, {2208, 2484}},
                                           ScalerCase{"Shrink", 2, {2, 2}, {1104, 1242}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiFixture, AScalerUnderAnEmptyParentLeavesItsRectangle) {
  auto& parent = MakeBox(MakeCanvas("Canvas").GameObject(), "Parent", {0, 0}, {0, 0});
  auto& content = MakeBox(parent.GameObject(), "Content", {0, 0}, {10, 10});
  // A parent without size would lead to a scale of 0, so the scaler leaves both scale and size as
  // they were.
  content.GameObject().AddComponent<UIScaler>();
  Frame();
  EXPECT_FLOAT_EQ(content.LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(content.GetRect().width, 10.0f);
}

TEST_F(GuiFixture, TheSafeAreaBecomesOffsetsInCanvasUnits) {
  Platform::ScreenInfo screen(1080, 1920);
  screen.safeY = 96;  // a bottom bar
  // Leaves 1776 of 1920 pixels: 96 are cut at the bottom and 48 at the top, which become the
  // offsets +96 and -48.
  screen.safeHeight = 1920 - 96 - 48;
  world_.SetScreen(screen);
  auto& canvas = MakeCanvas("Canvas");
  std::string logged;
  const int sink = Platform::Log::AddSink([&](const Platform::LogEntry& e) { logged = e.message; });
  auto& panel = MakeElement(canvas.GameObject(), "Panel", {0.2f, 0.2f}, {0.5f, 0.5f});
  // Adding the component applies the safe area at once, which is why the log and the offsets are
  // read without a Frame. The panel's own anchors are replaced by full stretch.
  panel.GameObject().AddComponent<SafeAreaAdjuster>();
  // The sink writes to a local string, so it must be removed before the test ends. Removing it
  // here also keeps the second adjuster from overwriting the message.
  Platform::Log::RemoveSink(sink);
  EXPECT_EQ(logged, "Screen.safeArea:(x:0.00, y:96.00, width:1080.00, height:1776.00)");
  EXPECT_EQ(panel.AnchorMin(), Vector2(0, 0));
  EXPECT_EQ(panel.AnchorMax(), Vector2(1, 1));
  EXPECT_NEAR(panel.OffsetMin().y, 96.0f, 1e-3f);
  EXPECT_NEAR(panel.OffsetMax().y, -48.0f, 1e-3f);
  auto& outward = MakeElement(canvas.GameObject(), "Outward", {0, 0}, {1, 1});
  auto& adjuster = outward.GameObject().AddComponent<SafeAreaAdjuster>();
  adjuster.inverse = true;
  // Adding the component already applied the normal offsets, so the inverse setting needs another
  // call to take effect.
  adjuster.ApplySafeArea();
  EXPECT_NEAR(outward.OffsetMin().y, -96.0f, 1e-3f);
  world_.SetScreen(Platform::ScreenInfo(1080, 1920));
  adjuster.ApplySafeArea();
  EXPECT_EQ(outward.OffsetMin(), Vector2(0, 0));
  EXPECT_EQ(outward.OffsetMax(), Vector2(0, 0));
}

TEST_F(GuiFixture, AGridExtensionSizesColumnsToFillTheWidth) {
  auto& gridRect = MakeBox(MakeCanvas("Canvas").GameObject(), "Grid", {500, 500}, {900, 400});
  auto& grid = gridRect.GameObject().AddComponent<GridLayoutGroup>();
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(3);
  grid.SetSpacing({10, 10});
  grid.SetPadding({20, 20, 20, 20});
  grid.SetCellSize({50, 70});
  auto& extension = gridRect.GameObject().AddComponent<GridLayoutGroupExtension>();
  // The resize alone triggers the new column width: 1000 less 40 padding and 20 for two gaps is
  // 940, and 940 / 3 = 313.3333. The former width of 900 would have given 280.
  gridRect.SetSizeDelta({1000, 400});
  EXPECT_NEAR(grid.CellSize().x, 313.3333f, 1e-3f);
  EXPECT_FLOAT_EQ(grid.CellSize().y, 70.0f);
  EXPECT_FLOAT_EQ(extension.MinWidth(), 0.0f);
  EXPECT_FLOAT_EQ(extension.MinHeight(), -1.0f);
  EXPECT_EQ(extension.LayoutPriority(), grid.LayoutPriority() + 1);
}

TEST_F(GuiFixture, AnAspectLayoutElementReportsItsSidesAndMarksOnlyOnChange) {
  auto& rect = MakeBox(MakeCanvas("Canvas").GameObject(), "Cell", {100, 100}, {200, 100});
  auto& element = rect.GameObject().AddComponent<AspectRatioLayoutElement>();
  EXPECT_FLOAT_EQ(element.MinWidth(), -1.0f);
  EXPECT_FLOAT_EQ(element.MinHeight(), -1.0f);
  EXPECT_FLOAT_EQ(element.PreferredWidth(), 0.0f);
  EXPECT_FLOAT_EQ(element.PreferredHeight(), 0.0f);
  const int marks = element.DirtyMarks();
  // The ratio is already 1, so nothing is marked. The mode change and the new ratio below add one
  // mark each.
  element.SetAspectRatio(1.0f);
  EXPECT_EQ(element.DirtyMarks(), marks);
  element.SetAspectMode(AspectRatioLayoutElement::AspectMode::WidthControlsHeight);
  element.SetAspectRatio(4.0f);
  EXPECT_EQ(element.DirtyMarks(), marks + 2);
  // The rectangle is 200 x 100: a controlling width gives 200 / 4 = 50, and a controlling height
  // gives 100 * 4 = 400.
  EXPECT_FLOAT_EQ(element.MinHeight(), 50.0f);
  element.SetAspectMode(AspectRatioLayoutElement::AspectMode::HeightControlsWidth);
  EXPECT_FLOAT_EQ(element.MinWidth(), 400.0f);
}

TEST_F(GuiFixture, ASkewShearsTheTopRightAndTheBottomLeft) {
  auto& rect = MakeBox(MakeCanvas("Canvas").GameObject(), "Skewed", {100, 100}, {100, 50});
  auto& image = rect.GameObject().AddComponent<SkewedImage>();
  image.Skew = {10, 0};
  image.SetVerticesDirty();
  const UIMesh& mesh = image.Mesh();
  ASSERT_FALSE(mesh.vertices.empty());
  for (const UIVertex& v : mesh.vertices) {
    // Half of the skew goes each way: the top edge moves 5 to the right and the bottom edge 5 to
    // the left. A top right corner therefore ends at 50 + 5 = 55. Subtracting the shift recovers
    // which side the vertex came from.
    const float shift = v.position.y > 0 ? 5.0f : -5.0f;
    EXPECT_FLOAT_EQ(v.position.x, (v.position.x - shift > 0 ? 50.0f : -50.0f) + shift);
  }
}

}  // namespace

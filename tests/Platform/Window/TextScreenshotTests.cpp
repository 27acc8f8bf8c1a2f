/*
 * Draws the same kind of label in several scripts and checks each twice: against a stored picture,
 * and against the lines its own layout reports. Each table entry becomes one test, with its own
 * shaper and atlas built for the entry's locale. The pixel scan gathers ink per row, which is then
 * matched to the top and height of each laid-out line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Render/AtlasGlyphSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Text/GlyphAtlas.h"
#include "Platform/Text/TextShaper.h"
#include "Screenshot.h"
#include "WindowFixture.h"

namespace Velmora::Platform {
namespace {

struct ScriptText {
  // Serves as both the test's suffix and part of the picture's file name, so it must be unique and
  // hold only letters, digits or underscores.
  const char* name;
  const char* locale;
  const char* text;
};

// A title in bold, then a line that wraps, with a coloured word, in each script the game ships.
const ScriptText kScripts[] = {
    {"Latin", "en", "<b>Grillhaus</b>\nUpgrade the <color=#D02020>kitchen</color> floor to level 12"},
    {"Vietnamese", "vi", "<b>Tiếng Việt</b>\nNâng cấp <color=#D02020>nhà bếp</color> lên cấp 12"},
    {"Thai", "th", "<b>ไทย</b>\nอัปเกรด<color=#D02020>ห้องครัว</color>เป็นระดับ 12"},
    {"Japanese", "ja", "<b>日本語</b>\n<color=#D02020>キッチン</color>をレベル12にアップグレード"},
    {"Korean", "ko", "<b>한국어</b>\n<color=#D02020>주방</color>을 레벨 12로 업그레이드"},
    {"SimplifiedChinese", "zh-cn", "<b>简体中文</b>\n将<color=#D02020>厨房</color>升级到12级，赚取更多现金"},
    {"TraditionalChinese", "zh-tw", "<b>繁體中文</b>\n將<color=#D02020>廚房</color>升級到12級，賺取更多現金"},
};

class TextScreenshotTest : public WindowFixture, public ::testing::WithParamInterface<ScriptText> {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A fatal failure in the base only leaves the base's own SetUp, so it has to be asked for here
    // before any renderer is made.
    if (HasFatalFailure()) return;
    shaper_ = std::make_shared<TextShaper>(GetParam().locale);
    atlas_ = std::make_unique<GlyphAtlas>(*shaper_, 256, 2);
    glyphs_ = std::make_unique<AtlasGlyphSource>(*atlas_);
    renderer_ = std::make_unique<GlRenderer>();
    scenes_ = std::make_unique<SceneRenderer>(*renderer_);
    scenes_->UiBuilder().SetGlyphSource(glyphs_.get());
    gui_.SetGlyphs(shaper_);
  }

  // The order matters: members are destroyed from the last to the first, so the scene renderer
  // goes before the renderer and glyph source it was given, and the atlas before its shaper.
  std::shared_ptr<TextShaper> shaper_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<AtlasGlyphSource> glyphs_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<SceneRenderer> scenes_;
  Gui::GuiSystem gui_{world_};
};

TEST_P(TextScreenshotTest, DrawsEachScriptAsItIsLaidOut) {
  auto canvasObject = scene_->CreateObject("Canvas");
  canvasObject->AddComponent<Gui::RectTransform>();
  canvasObject->AddComponent<Gui::Canvas>();
  // White over the whole screen, so that dark or red pixels can be told from the background.
  auto backgroundObject = canvasObject->CreateChild("Background");
  auto& background = backgroundObject->AddComponent<Gui::RectTransform>();
  background.SetAnchorMin({0, 0});
  background.SetAnchorMax({1, 1});
  backgroundObject->AddComponent<Gui::Image>().SetColor({1, 1, 1, 1});
  auto labelObject = canvasObject->CreateChild("Label");
  auto& rect = labelObject->AddComponent<Gui::RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetSizeDelta({240, 160});
  rect.SetAnchoredPosition({160, 120});  // x 40 to 280, y 40 to 200
  auto& label = labelObject->AddComponent<Gui::Text>();
  label.SetFontSize(22);
  label.SetColor({0, 0, 0, 1});
  label.SetText(GetParam().text);

  gui_.Update();
  scenes_->Render(world_);
  const auto pixels = renderer_->ReadPixels();
  EXPECT_TRUE(MatchesScreenshot(std::string("text_") + GetParam().name, Width, Height, pixels));

  // The ink lies on the lines the layout computed, the same numbers a headless run gets: each
  // line has ink between its top and bottom, and nothing is drawn outside the label.
  const Gui::TextLayoutResult& layout = label.Layout();
  // The line break in the text gives two lines and wrapping at least one more. Stopping here also
  // keeps front() and back() below from reading an empty list.
  ASSERT_GE(layout.lines.size(), 3u) << "the second line wraps";
  std::vector<int> inkRows(Height, 0);
  // Starting values for no ink at all; they would pass the edge checks, so the ink count per line
  // is what catches an empty picture.
  int left = Width, right = -1;
  bool red = false;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const uint32_t p = PixelAt(pixels, Width, x, y);
      const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF);
      // The word's colour D02020 is red 208 and green 32, well inside these limits; black text and
      // the white page both fail one of them.
      if (r > 160 && g < 100) red = true;
      // Needs both channels bright, so the red word still counts as ink while the palest glyph
      // edges do not.
      if (r > 200 && g > 200) continue;  // background
      ++inkRows[static_cast<size_t>(y)];
      left = std::min(left, x), right = std::max(right, x);
    }
  }
  EXPECT_TRUE(red) << "the coloured word";
  EXPECT_GE(left, 40);
  // The label's last column is 279, so this leaves one column to spare.
  EXPECT_LE(right, 280);
  const float centerY = 120;  // the label's rectangle is centred on its position
  for (size_t l = 0; l < layout.lines.size(); ++l) {
    const Gui::TextLine& line = layout.lines[l];
    // Line tops are measured upwards from the label's centre. A top of 80 with a height of 26
    // gives 200 and 174, so rows 174 to 199 are summed.
    const int lineTop = static_cast<int>(centerY + line.top);
    const int lineBottom = static_cast<int>(centerY + line.top - line.height);
    int ink = 0;
    // Clamped to the screen, as a line reaching past it would index outside inkRows.
    for (int y = std::max(0, lineBottom); y < std::min(Height, lineTop); ++y)
      ink += inkRows[static_cast<size_t>(y)];
    EXPECT_GT(ink, 20) << "line " << l;
  }
  const Gui::TextLine& last = layout.lines.back();
  for (int y = 0; y < Height; ++y) {
    // From the first line's top to the last line's bottom, with one row to spare at each end for
    // rounding and smoothed edges. Gaps between lines are not checked.
    const bool inside = y <= static_cast<int>(centerY + layout.lines.front().top) + 1 &&
                        y >= static_cast<int>(centerY + last.top - last.height) - 1;
    if (inside) continue;
    EXPECT_EQ(inkRows[static_cast<size_t>(y)], 0) << "row " << y;
  }
  EXPECT_LT(renderer_->UiDrawCalls(), 4);
}

// Names each test after its script instead of its index, so a failure reads as Thai rather than 2.
INSTANTIATE_TEST_SUITE_P(Scripts, TextScreenshotTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Platform

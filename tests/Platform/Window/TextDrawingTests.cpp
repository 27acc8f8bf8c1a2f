/*
 * Draws one yellow label through the whole text path and checks the pixels directly, with no
 * stored picture. One shaper serves both the Gui system and the atlas whose glyphs are drawn. The
 * Gui is updated, the scene rendered and the pixels read back, in that order; a scan then checks
 * where the ink is, its colour and its amount.
 */
#include <gtest/gtest.h>

#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/GuiSystem.h"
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

class TextDrawingTest : public WindowFixture {};

// White text on the black screen: ink only inside the text's rectangle, in its colour.
TEST_F(TextDrawingTest, GlyphsFromTheAtlasReachTheScreen) {
  GlRenderer renderer;
  SceneRenderer scenes(renderer);
  auto shaper = std::make_shared<TextShaper>("en");
  GlyphAtlas atlas(*shaper, 512);
  AtlasGlyphSource source(atlas);
  scenes.UiBuilder().SetGlyphSource(&source);
  Gui::GuiSystem gui(world_);
  gui.SetGlyphs(shaper);
  auto canvasObject = scene_->CreateObject("Canvas");
  canvasObject->AddComponent<Gui::RectTransform>();
  canvasObject->AddComponent<Gui::Canvas>();
  auto labelObject = canvasObject->CreateChild("Label");
  auto& rect = labelObject->AddComponent<Gui::RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetSizeDelta({200, 40});
  rect.SetAnchoredPosition({160, 120});
  auto& label = labelObject->AddComponent<Gui::Text>();
  label.SetFontSize(28);
  label.SetText("Grillhaus");
  label.SetColor({1, 1, 0, 1});
  gui.Update();
  scenes.Render(world_);
  const auto pixels = renderer.ReadPixels();

  int ink = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const std::uint32_t p = PixelAt(pixels, Width, x, y);
      // Black has no red, so it is skipped; smoothed glyph edges are dim yellow and still count as
      // ink.
      if ((p >> 24) == 0) continue;
      // The label's centre 160, 120 and size 200 x 40 give columns 60 to 259 and rows 100 to 139.
      const bool inside = x >= 60 && x < 260 && y >= 100 && y < 140;
      ASSERT_TRUE(inside) << "ink at " << x << ", " << y;
      EXPECT_EQ(p >> 8 & 0xffu, 0u) << "yellow has no blue, at " << x << ", " << y;
      EXPECT_EQ(p >> 16 & 0xffu, p >> 24) << "red and green alike, at " << x << ", " << y;
      ++ink;
    }
  EXPECT_GT(ink, 400);  // nine letters of 28 pixels
  // Letters leave gaps, so solid blocks in place of glyphs would pass this limit of 4000.
  EXPECT_LT(ink, 200 * 40 / 2);
}

}  // namespace
}  // namespace Velmora::Platform

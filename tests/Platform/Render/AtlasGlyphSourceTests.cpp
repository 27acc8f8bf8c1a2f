#include <gtest/gtest.h>

#include "../Gui/GuiFixture.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/Text.h"
#include "Platform/Render/AtlasGlyphSource.h"
#include "Platform/Render/UiDrawListBuilder.h"
#include "Platform/Text/GlyphAtlas.h"
#include "Platform/Text/TextShaper.h"

namespace Velmora::Platform::Gui {
namespace {

class AtlasGlyphSourceTest : public GuiFixture {
 protected:
  AtlasGlyphSourceTest() {
    gui_.SetGlyphs(shaper_);
    builder_.SetGlyphSource(&source_);
  }
  Text& MakeText(const std::string& text) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& label =
        MakeBox(canvas.GameObject(), "Label", {300, 300}, {400, 60}).GameObject().AddComponent<Text>();
    label.SetFontSize(32);
    label.SetText(text);
    return label;
  }

  std::shared_ptr<TextShaper> shaper_ = std::make_shared<TextShaper>("en");
  GlyphAtlas atlas_{*shaper_, 256, 2};
  AtlasGlyphSource source_{atlas_};
  UiDrawListBuilder builder_;
  UiDrawList list_;
};

TEST_F(AtlasGlyphSourceTest, GlyphQuadsSampleTheirBitmapsOnAPageTexture) {
  MakeText("Hi");
  Frame();
  builder_.Build(gui_, list_);
  ASSERT_EQ(list_.commands.size(), 1u);
  ASSERT_EQ(source_.Pages().size(), 1u);
  const Texture2D& page = *source_.Pages()[0];
  EXPECT_EQ(list_.commands[0].texture, &page);
  ASSERT_EQ(list_.commands[0].indexCount, 12u);  // two glyphs
  // The middle of the first glyph's quad samples ink: the page holds the bitmap where the
  // texture coordinates point, rows flipped to bottom first.
  const UiDrawVertex& lowerLeft = list_.vertices[list_.indices[0]];
  const UiDrawVertex& upperRight = list_.vertices[list_.indices[2]];
  EXPECT_EQ(lowerLeft.fill, UiFill::AlphaMask);
  // 'H' has ink all along its left stem: sample a column near the quad's left edge, at mid height.
  const glm::vec2 uv = {lowerLeft.uv.x + (upperRight.uv.x - lowerLeft.uv.x) * 0.1f,
                        (lowerLeft.uv.y + upperRight.uv.y) / 2};
  const int x = static_cast<int>(uv.x * page.Width());
  const int y = static_cast<int>(uv.y * page.Height());
  EXPECT_GT(page.GetPixel(x, y) & 0xff, 128u) << x << ", " << y;
  EXPECT_EQ(page.GetPixel(page.Width() - 1, page.Height() - 1 - 200) & 0xff, 0u);  // unused space is empty
  const auto version = page.Version();
  Frame();
  builder_.Build(gui_, list_);
  EXPECT_EQ(page.Version(), version);  // nothing new drawn: no upload
}

TEST_F(AtlasGlyphSourceTest, AnEvictionRebuildsTheTextThatUsedThePage) {
  Text& label = MakeText("Hi");
  Frame();
  builder_.Build(gui_, list_);
  // Enough large glyphs to fill both small pages: the least used one is cleared.
  Canvas& other = MakeCanvas("Other");
  auto& big = MakeBox(other.GameObject(), "Big", {300, 900}, {1000, 800}).GameObject().AddComponent<Text>();
  big.SetFontSize(120);
  big.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
  Frame();
  builder_.Build(gui_, list_);
  ASSERT_GT(atlas_.Evictions(), 0u);
  Frame();
  builder_.Build(gui_, list_);
  EXPECT_GE(builder_.RebuiltCount(), 2);  // both texts were made again from the new pages
  (void)label;
}

}  // namespace
}  // namespace Velmora::Platform::Gui

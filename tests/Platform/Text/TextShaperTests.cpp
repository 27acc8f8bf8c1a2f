#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

#include "Platform/Core/Exceptions.h"
#include "Platform/Gui/TextLayout.h"
#include "Platform/Text/GlyphAtlas.h"
#include "Platform/Text/TextShaper.h"

namespace Velmora::Platform {
namespace {

// One shaper per locale for the whole run: loading the CJK collections is the slow part.
TextShaper& Shaper(const std::string& locale) {
  static std::map<std::string, std::unique_ptr<TextShaper>> shapers;
  auto& shaper = shapers[locale];
  if (!shaper) shaper = std::make_unique<TextShaper>(locale);
  return *shaper;
}

// The text of each laid-out line, from its first glyph's cluster to the next line's.
std::vector<std::string> Lines(const Gui::TextLayoutResult& result) {
  std::vector<std::string> lines;
  for (size_t l = 0; l < result.lines.size(); ++l) {
    const Gui::TextLine& line = result.lines[l];
    if (line.glyphCount == 0) {
      lines.emplace_back();
      continue;
    }
    const uint32_t begin = result.glyphs[line.firstGlyph].cluster;
    const uint32_t end = l + 1 < result.lines.size() && result.lines[l + 1].glyphCount > 0
                             ? result.glyphs[result.lines[l + 1].firstGlyph].cluster
                             : static_cast<uint32_t>(result.plainText.size());
    std::string text = result.plainText.substr(begin, end - begin);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    lines.push_back(text);
  }
  return lines;
}

struct ScriptCase {
  const char* name;
  const char* locale;
  const char* text;
  const char* face;  // the file the script's letters come from
};

// The language names as the settings page shows them, and a line of the game's kind of text.
const ScriptCase kScripts[] = {
    {"Latin", "en", "Grill & Fries: 1,250 coins! Française, Español, Deutsche", "NotoSans-Regular.ttf"},
    {"Vietnamese", "vi", "Tiếng Việt: Nâng cấp nhà máy, quản lý ở tầng một", "NotoSans-Regular.ttf"},
    {"Thai", "th", "ไทย อัปเกรดโรงงานและผู้จัดการ", "NotoSansThai-Regular.ttf"},
    {"Japanese", "ja", "日本語：工場をアップグレード、マネージャー", "NotoSansCJK-Regular.ttc"},
    {"Korean", "ko", "한국어: 공장 업그레이드, 매니저", "NotoSansCJK-Regular.ttc"},
    {"SimplifiedChinese", "zh-cn", "简体中文：升级工厂，经理", "NotoSansCJK-Regular.ttc"},
    {"TraditionalChinese", "zh-tw", "繁體中文：升級工廠，經理", "NotoSansCJK-Regular.ttc"},
};

class ScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptTest, ShapesEveryCharacterWithARealGlyphFromItsScriptsFace) {
  const ScriptCase& c = GetParam();
  TextShaper& shaper = Shaper(c.locale);
  std::vector<Gui::ShapedGlyph> glyphs;
  shaper.Shape(c.text, {"", 20, false, false}, glyphs);
  ASSERT_FALSE(glyphs.empty());
  bool fromScriptFace = false;
  for (const Gui::ShapedGlyph& g : glyphs) {
    EXPECT_NE(TextShaper::GlyphIndex(g.glyph), 0u) << "missing glyph for U+" << std::hex << g.codepoint;
    if (g.codepoint > 0x7F && shaper.FaceOf(g.glyph).path.filename() == c.face) fromScriptFace = true;
  }
  EXPECT_TRUE(fromScriptFace);

  // The bold and italic chains cover the script too, and every glyph draws.
  GlyphAtlas atlas(shaper);
  for (bool bold : {false, true}) {
    for (bool italic : {false, true}) {
      glyphs.clear();
      shaper.Shape(c.text, {"", 20, bold, italic}, glyphs);
      for (const Gui::ShapedGlyph& g : glyphs) {
        EXPECT_NE(TextShaper::GlyphIndex(g.glyph), 0u) << bold << italic << " U+" << std::hex << g.codepoint;
        if (g.codepoint == ' ') continue;
        EXPECT_GE(atlas.Glyph(g.glyph, 20).page, 0) << "U+" << std::hex << g.codepoint;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextShaperTest, ClustersAreByteOffsetsAndMarksKeepTheirBase) {
  // "e" + combining circumflex + combining dot below: one cluster with the base letter.
  TextShaper& shaper = Shaper("vi");
  std::vector<Gui::ShapedGlyph> glyphs;
  shaper.Shape("a e\xCC\x82\xCC\xA3 b", {"", 20}, glyphs);
  std::vector<uint32_t> clusters;
  for (const Gui::ShapedGlyph& g : glyphs) clusters.push_back(g.cluster);
  EXPECT_EQ(clusters.front(), 0u);
  EXPECT_EQ(clusters.back(), 8u);  // "a e" + 4 bytes of marks + " "
  for (const Gui::ShapedGlyph& g : glyphs) {
    EXPECT_NE(TextShaper::GlyphIndex(g.glyph), 0u);
    EXPECT_EQ(shaper.FaceOf(g.glyph).path.filename(), "NotoSans-Regular.ttf");
  }
}

TEST(TextShaperTest, ThaiMarksSitAboveTheirBaseWithoutAdvancing) {
  // "ที่": a consonant with a vowel and a tone mark stacked over it.
  std::vector<Gui::ShapedGlyph> glyphs;
  Shaper("th").Shape("\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88", {"", 40}, glyphs);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_GT(glyphs[0].advance, 0);
  for (size_t i = 1; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].advance, 0);
    EXPECT_EQ(glyphs[i].cluster, 0u);
  }
}

TEST(TextShaperTest, AnUnreadableFontFileIsAnErrorNamingIt) {
  const std::string missing = "/tmp/no-such-font-" + std::to_string(getpid()) + ".ttf";
  FontChain chain = DefaultFontChain("en");
  chain.bold[0] = {missing};
  try {
    TextShaper shaper(chain, "en");
    FAIL() << "no error";
  } catch (const IOException& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  chain = DefaultFontChain("en");
  chain.regular[2].faceIndex = 40;
  EXPECT_THROW(TextShaper(chain, "en"), IOException);
}

struct LocaleCase {
  const char* locale;
  int face;
};

TEST(FontChainTest, TheCjkFaceFollowsTheLocale) {
  const LocaleCase cases[] = {{"ja", 0},    {"ja-JP", 0}, {"ko", 1},         {"zh-cn", 2}, {"zh-Hans", 2},
                              {"zh-tw", 3}, {"ZH_TW", 3}, {"zh-Hant-HK", 3}, {"en", 2},    {"jav", 2}};
  for (const LocaleCase& c : cases) {
    EXPECT_EQ(CjkFaceIndex(c.locale), c.face) << c.locale;
    EXPECT_EQ(DefaultFontChain(c.locale).regular.back().faceIndex, c.face) << c.locale;
    EXPECT_EQ(DefaultFontChain(c.locale).bold.back().faceIndex, c.face) << c.locale;
  }
}

TEST(FontChainTest, HanGlyphsAreDrawnInTheLocalesForm) {
  // The same character looks different in the Japanese and the two Chinese faces.
  std::map<std::string, std::vector<uint8_t>> drawn;
  for (const char* locale : {"ja", "ko", "zh-cn", "zh-tw"}) {
    TextShaper& shaper = Shaper(locale);
    std::vector<Gui::ShapedGlyph> glyphs;
    shaper.Shape("\xE9\xAA\xA8", {"", 48}, glyphs);  // U+9AA8
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(shaper.FaceOf(glyphs[0].glyph).faceIndex, CjkFaceIndex(locale));
    GlyphBitmap bitmap;
    ASSERT_TRUE(shaper.Rasterize(glyphs[0].glyph, 48, bitmap));
    drawn[locale] = bitmap.pixels;
  }
  EXPECT_NE(drawn["ja"], drawn["zh-cn"]);
  EXPECT_NE(drawn["zh-cn"], drawn["zh-tw"]);
}

class LineBreakTest : public ::testing::Test {
 protected:
  std::vector<std::string> Wrap(const std::string& locale, std::string_view text, float width) {
    Gui::TextLayout layout(Shaper(locale));
    settings_.fontSize = 20;
    layout.Layout(text, settings_, {0, 0, width, 1000}, result_);
    return Lines(result_);
  }
  float Width(const std::string& locale, std::string_view text) {
    Gui::TextLayout layout(Shaper(locale));
    settings_.fontSize = 20;
    return layout.PreferredWidth(text, settings_);
  }

  Gui::TextSettings settings_;
  Gui::TextLayoutResult result_;
};

TEST_F(LineBreakTest, ThaiWrapsBetweenDictionaryWordsNotInsideThem) {
  // "สวัสดีครับ" is two words with no space between them.
  const std::string first = "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5";
  const std::string second = "\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A";
  const float width = std::max(Width("th", first), Width("th", second)) + 1;
  EXPECT_EQ(Wrap("th", first + second, width), (std::vector<std::string>{first, second}));
}

TEST_F(LineBreakTest, BreaksAreTheOnesIcuGives) {
  std::vector<uint32_t> breaks;
  Shaper("en").LineBreaks("one two-three", breaks);
  EXPECT_EQ(breaks, (std::vector<uint32_t>{4, 8}));
  breaks.clear();
  // No break before the ideographic full stop, or after the opening bracket.
  Shaper("ja").LineBreaks("\xE5\xB7\xA5\xE5\xA0\xB4\xE3\x80\x82\xE3\x80\x8C\xE7\x9B\xB4",
                          breaks);  // 工場。「直
  EXPECT_EQ(breaks, (std::vector<uint32_t>{3, 9}));
}

TEST_F(LineBreakTest, PunctuationThatMayNotStartALineStaysWithItsWord) {
  const std::string two = "\xE5\xB7\xA5\xE5\xA0\xB4";  // 工場
  const std::string stop = "\xE3\x80\x82";             // 。
  const float width = Width("ja", two) + 1;            // room for two ideographs, not the stop
  EXPECT_EQ(Wrap("ja", two + stop, width), (std::vector<std::string>{"\xE5\xB7\xA5", "\xE5\xA0\xB4" + stop}));
}

TEST_F(LineBreakTest, LatinWrapsAtSpacesAndHyphens) {
  const float width = Width("en", "kitchen-floor") + 1;
  EXPECT_EQ(Wrap("en", "upgrade kitchen-floor", width),
            (std::vector<std::string>{"upgrade", "kitchen-floor"}));
  EXPECT_EQ(Wrap("en", "kitchen-floor", Width("en", "kitchen-") + 1),
            (std::vector<std::string>{"kitchen-", "floor"}));
}

TEST(TextLayoutWithShaperTest, AtlasQuadsSitOnTheBaselineInTheirRunsColour) {
  TextShaper& shaper = Shaper("en");
  Gui::TextLayout layout(shaper);
  Gui::TextSettings settings;
  settings.fontSize = 32;
  Gui::TextLayoutResult result;
  layout.Layout("H<color=#FF0000>x</color>_", settings, {0, 0, 500, 100}, result);
  ASSERT_EQ(result.glyphs.size(), 3u);
  GlyphAtlas atlas(shaper);
  std::vector<AtlasQuad> sprites;
  atlas.Sprites(result, sprites);
  ASSERT_EQ(sprites.size(), 3u);
  const float baseline = result.lines[0].baseline;
  // "H" stands on the baseline, a little right of the pen; "_" hangs below it.
  EXPECT_NEAR(sprites[0].rect.y, baseline, 1);
  EXPECT_NEAR(sprites[0].rect.height, 32 * 0.714f, 2);  // the cap height
  EXPECT_GT(sprites[0].rect.x, result.glyphs[0].origin.x);
  EXPECT_LT(sprites[2].rect.y, baseline);
  EXPECT_EQ(sprites[1].color.r, 1);
  EXPECT_EQ(sprites[1].color.g, 0);
  EXPECT_EQ(sprites[0].color.g, 1);
  // The texture coordinates pick the glyph's own pixels out of its page.
  const AtlasGlyph& h = atlas.Glyph(result.glyphs[0].glyph, 32);
  EXPECT_FLOAT_EQ(sprites[0].uv.x * static_cast<float>(atlas.PageSize()), static_cast<float>(h.x));
  EXPECT_FLOAT_EQ(sprites[0].uv.width * static_cast<float>(atlas.PageSize()), static_cast<float>(h.width));
}

TEST(TextLayoutWithShaperTest, DrawingGlyphsDoesNotMoveTheLayout) {
  // A headless run never draws a glyph; the window draws them all, at other sizes too.
  TextShaper& shaper = Shaper("ja");
  Gui::TextLayout layout(shaper);
  Gui::TextSettings settings;
  settings.fontSize = 18;
  const std::string text = "Level 12 工場をアップグレード and <b>bold</b> ไทย";
  Gui::TextLayoutResult before, after;
  layout.Layout(text, settings, {0, 0, 120, 400}, before);
  GlyphAtlas atlas(shaper, 64, 1);
  std::vector<AtlasQuad> sprites;
  atlas.Sprites(before, sprites);
  for (const Gui::GlyphQuad& q : before.glyphs) atlas.Glyph(q.glyph, 57);
  layout.Layout(text, settings, {0, 0, 120, 400}, after);
  ASSERT_EQ(before.glyphs.size(), after.glyphs.size());
  for (size_t i = 0; i < before.glyphs.size(); ++i) {
    EXPECT_EQ(before.glyphs[i].glyph, after.glyphs[i].glyph);
    EXPECT_EQ(before.glyphs[i].rect.x, after.glyphs[i].rect.x);
    EXPECT_EQ(before.glyphs[i].origin.y, after.glyphs[i].origin.y);
  }
  EXPECT_EQ(before.lines.size(), after.lines.size());
  EXPECT_EQ(before.height, after.height);
}

class GlyphAtlasTest : public ::testing::Test {
 protected:
  // Distinct CJK glyphs, many more than a small page holds.
  std::vector<uint32_t> Glyphs(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      const uint32_t c = 0x4E00 + static_cast<uint32_t>(i);
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
    std::vector<Gui::ShapedGlyph> shaped;
    shaper_.Shape(text, {"", 24}, shaped);
    std::vector<uint32_t> ids;
    for (const auto& g : shaped) ids.push_back(g.glyph);
    return ids;
  }
  // The glyph's pixels in its page equal a fresh drawing of it.
  void ExpectDrawn(GlyphAtlas& atlas, uint32_t glyph) {
    const AtlasGlyph g = atlas.Glyph(glyph, 24);
    ASSERT_GE(g.page, 0);
    GlyphBitmap bitmap;
    ASSERT_TRUE(shaper_.Rasterize(glyph, 24, bitmap));
    ASSERT_EQ(bitmap.width, g.width);
    const AtlasPage& page = atlas.Pages()[static_cast<size_t>(g.page)];
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        ASSERT_EQ(page.pixels[static_cast<size_t>((g.y + row) * page.width + g.x + col)],
                  bitmap.pixels[static_cast<size_t>(row * g.width + col)]);
  }

  TextShaper& shaper_ = Shaper("zh-cn");
};

TEST_F(GlyphAtlasTest, FillsNewPagesAndBumpsAVersionOnlyWhenItsPixelsChange) {
  GlyphAtlas atlas(shaper_, 128, 8);
  const std::vector<uint32_t> glyphs = Glyphs(40);  // about 20 of these fit a page
  for (uint32_t g : glyphs) atlas.Glyph(g, 24);
  ASSERT_GE(atlas.Pages().size(), 2u);
  EXPECT_EQ(atlas.Evictions(), 0u);
  std::vector<uint64_t> versions;
  for (const AtlasPage& page : atlas.Pages()) versions.push_back(page.version);
  for (uint32_t g : glyphs) ExpectDrawn(atlas, g);  // hits: nothing redrawn
  for (size_t p = 0; p < versions.size(); ++p) EXPECT_EQ(atlas.Pages()[p].version, versions[p]);
  EXPECT_EQ(atlas.GlyphCount(), glyphs.size());
  // A glyph at another size is another entry.
  atlas.Glyph(glyphs[0], 30);
  EXPECT_EQ(atlas.GlyphCount(), glyphs.size() + 1);
  EXPECT_NE(atlas.Pages().back().version, versions.back());
}

TEST_F(GlyphAtlasTest, ClearsThePageUsedLeastRecentlyWhenAllAreFull) {
  GlyphAtlas atlas(shaper_, 128, 2);
  const std::vector<uint32_t> glyphs = Glyphs(120);
  // Frame 1 fills page 0 and starts page 1; frame 2 goes on filling page 1 until it is full.
  size_t next = 0;
  while (atlas.Pages().size() < 2) atlas.Glyph(glyphs[next++], 24);
  const size_t onPage1 = next - 1;
  atlas.NextFrame();
  const uint64_t page0Version = atlas.Pages()[0].version;
  while (atlas.Evictions() == 0) {
    ASSERT_LT(next, glyphs.size());
    atlas.Glyph(glyphs[next++], 24);
  }
  EXPECT_EQ(atlas.Pages().size(), 2u);
  // Page 0, unused in frame 2, was cleared for the glyph that did not fit; page 1 kept its own.
  EXPECT_EQ(atlas.Glyph(glyphs[next - 1], 24).page, 0);
  EXPECT_GT(atlas.Pages()[0].version, page0Version);
  for (size_t i = onPage1; i + 1 < next; ++i) {
    EXPECT_EQ(atlas.Glyph(glyphs[i], 24).page, 1);
    ExpectDrawn(atlas, glyphs[i]);
  }
  // An evicted glyph is drawn again when asked for.
  ExpectDrawn(atlas, glyphs[0]);
  EXPECT_EQ(atlas.Evictions(), 1u);
}

}  // namespace
}  // namespace Velmora::Platform

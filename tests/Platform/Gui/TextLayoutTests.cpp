#include <gtest/gtest.h>

#include "Platform/Gui/TextLayout.h"

namespace Velmora::Platform::Gui {
namespace {

// Headless metrics at size 10: 5 per character, lines 12 high.
class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest() { settings_.fontSize = 10; }

  // Lays out the text and rebuilds each line from its range of glyphs. The glyph number equals the
  // character code under these metrics, and the cast to char is meaningful only for ASCII. Spaces
  // have no glyph, so \"one two\" comes back as \"onetwo\". The full result stays in result_ for
  // further checks.
  std::vector<std::string> Lines(std::string_view text, Rect rect) {
    layout_.Layout(text, settings_, rect, result_);
    std::vector<std::string> lines;
    for (const TextLine& line : result_.lines) {
      std::string s;
      for (uint32_t i = 0; i < line.glyphCount; ++i)
        s += static_cast<char>(result_.glyphs[line.firstGlyph + i].glyph);
      lines.push_back(s);
    }
    return lines;
  }

  HeadlessGlyphLayout glyphs_;
  // Members are built in the order of declaration, so glyphs_ has to stand before the layout that
  // is constructed from it.
  TextLayout layout_{glyphs_};
  TextSettings settings_;
  TextLayoutResult result_;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndDropsTheSpaceAtTheBreak) {
  // 40 wide fits 8 characters.
  EXPECT_EQ(Lines("one two three", {0, 0, 40, 100}), (std::vector<std::string>{"onetwo", "three"}));
  EXPECT_FLOAT_EQ(result_.lines[0].width, 35);  // "one two" without a trailing space
  EXPECT_FLOAT_EQ(result_.lines[1].width, 25);
}

TEST_F(TextLayoutTest, BreaksAWordLongerThanTheLine) {
  // A width of 20 holds four characters, and with no space to break at, the word is cut there.
  EXPECT_EQ(Lines("abcdefghij", {0, 0, 20, 100}), (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

TEST_F(TextLayoutTest, LongWordAfterShortOneMovesWholeThenBreaks) {
  // \"ab c\" would fit in 20, but the word is first moved to a new line and only then cut, so no
  // single letter stays behind.
  EXPECT_EQ(Lines("ab cdefghij", {0, 0, 20, 100}), (std::vector<std::string>{"ab", "cdef", "ghij"}));
}

TEST_F(TextLayoutTest, WideCharactersBreakAnywhere) {
  settings_.fontSize = 10;  // 10 per ideograph
  // Nine UTF-8 bytes make three wide characters without spaces. Two take 20 of the 25, and the
  // third starts the next line.
  const auto lines = Lines("\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89", {0, 0, 25, 100});
  ASSERT_EQ(result_.lines.size(), 2u);
  EXPECT_EQ(result_.lines[0].glyphCount, 2u);
  EXPECT_EQ(result_.glyphs[2].glyph, 0x4E09u);
}

TEST_F(TextLayoutTest, OverflowKeepsOneLineAndNewlinesStillBreak) {
  settings_.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(Lines("one two three\nfour", {0, 0, 20, 100}), (std::vector<std::string>{"onetwothree", "four"}));
  // The spaces count here although they have no glyphs: 13 characters * 5 = 65.
  EXPECT_FLOAT_EQ(result_.width, 65);
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheRect) {
  EXPECT_EQ(Lines("a\nb\nc", {0, 0, 100, 25}), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(result_.truncated);
  // The height covers the dropped line as well, 3 * 12 = 36, although only two lines fit in 25.
  EXPECT_FLOAT_EQ(result_.height, 36);
  settings_.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(Lines("a\nb\nc", {0, 0, 100, 25}).size(), 3u);
  // The flag belongs to the latest layout and does not linger from the one before.
  EXPECT_FALSE(result_.truncated);
}

struct AlignCase {
  const char* name;
  TextAnchor anchor;
  float x;    // left edge of the one glyph
  float top;  // top of the line
};

class TextAlignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheLineInTheRect) {
  settings_.alignment = GetParam().anchor;
  // The rectangle spans x 100 to 150 and y 200 to 260, and the text is 10 wide and 12 high.
  // Centred, the left edge is 100 + (50 - 10) / 2 = 120 and the top is 230 + 6 = 236. At the lower
  // right they are 150 - 10 = 140 and 200 + 12 = 212.
  Lines("ab", {100, 200, 50, 60});
  ASSERT_EQ(result_.lines.size(), 1u);
  EXPECT_FLOAT_EQ(result_.glyphs[0].rect.x, GetParam().x);
  EXPECT_FLOAT_EQ(result_.lines[0].top, GetParam().top);
  // The glyph box sits on the baseline: 8 above, 2 below.
  EXPECT_FLOAT_EQ(result_.glyphs[0].rect.YMax() - result_.lines[0].baseline, 8);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, 100, 260},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, 120, 236},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, 140, 212}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  settings_.resizeTextForBestFit = true;
  settings_.resizeTextMinSize = 4;
  settings_.resizeTextMaxSize = 40;
  // "abcd" on one line: 4 × size/2 ≤ 40 and 1.2 × size ≤ 30 → size 20 (width) vs 25 (height).
  layout_.Layout("abcd", settings_, {0, 0, 40, 30}, result_);
  // Both limits must hold, so the smaller of the two sizes wins.
  EXPECT_FLOAT_EQ(result_.fontSize, 20);
  EXPECT_EQ(result_.lines.size(), 1u);
  EXPECT_FALSE(result_.truncated);
}

TEST_F(TextLayoutTest, BestFitFallsBackToTheMinimumAndTruncates) {
  settings_.resizeTextForBestFit = true;
  settings_.resizeTextMinSize = 10;
  settings_.resizeTextMaxSize = 40;
  // At size 10 the width holds one character and the height one line, so eight lines are needed.
  // The size does not go below the minimum, and the rest is cut off.
  layout_.Layout("a b c d e f g h", settings_, {0, 0, 5, 12}, result_);
  EXPECT_FLOAT_EQ(result_.fontSize, 10);
  EXPECT_TRUE(result_.truncated);
}

TEST_F(TextLayoutTest, RichRunsKeepColourAndSizeAndClustersPointIntoPlainText) {
  layout_.Layout("x<color=#00FF00FF><size=20>y</size></color>", settings_, {0, 0, 100, 100}, result_);
  EXPECT_EQ(result_.plainText, "xy");
  ASSERT_EQ(result_.glyphs.size(), 2u);
  // Clusters index the text without its tags, so \"y\" is at 1 and not at its place in the tagged
  // input.
  EXPECT_EQ(result_.glyphs[1].cluster, 1u);
  EXPECT_FLOAT_EQ(result_.glyphs[1].size, 20);
  EXPECT_EQ(result_.glyphs[1].color, (Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(result_.lines[0].height, 24);  // the taller run sets the line
}

TEST_F(TextLayoutTest, PreferredSizes) {
  EXPECT_FLOAT_EQ(layout_.PreferredWidth("one two", settings_), 35);
  // At a width of 20 the 35 wide text wraps into two lines of 12.
  EXPECT_FLOAT_EQ(layout_.PreferredHeight("one two", settings_, 20), 24);
  EXPECT_FLOAT_EQ(layout_.PreferredHeight("", settings_, 20), 12);  // an empty text still takes a line
}

TEST_F(TextLayoutTest, NoSizeOrMalformedBytesNeverFail) {
  settings_.fontSize = 0;
  layout_.Layout("abc", settings_, {0, 0, 10, 10}, result_);
  EXPECT_TRUE(result_.glyphs.empty());
  settings_.fontSize = 10;
  // The byte FF cannot occur in UTF-8, and C3 opens a two-byte sequence that never continues. Each
  // becomes one replacement character, U+FFFD.
  layout_.Layout("a\xFF\xC3", settings_, {0, 0, 100, 100}, result_);
  ASSERT_EQ(result_.glyphs.size(), 3u);
  EXPECT_EQ(result_.glyphs[1].glyph, 0xFFFDu);
  EXPECT_EQ(result_.glyphs[2].glyph, 0xFFFDu);
}

}  // namespace
}  // namespace Velmora::Platform::Gui

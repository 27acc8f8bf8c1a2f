/*
 * Feeds tagged strings to the rich text parser and checks the runs it returns, each a piece of
 * text with the style in force there. Recognised tags vanish from the text and change the style
 * until they are closed, while anything else stays in the text as written. The parser is given the
 * base style on every call, and the expectations compare against that same style.
 */
#include <gtest/gtest.h>

#include "Platform/Gui/RichText.h"

namespace Velmora::Platform::Gui {
namespace {

const RichTextStyle kBase{Color::White(), 20, false, false};

// Joins the text of the runs, so a check on it does not depend on where the parser splits them.
std::string Joined(const std::vector<TextRun>& runs) {
  std::string all;
  for (const TextRun& r : runs) all += r.text;
  return all;
}

TEST(RichText, ColourTagWithAlphaColoursItsRunOnly) {
  // Eight hex digits carry alpha in the last two: 0x80 is 128, hence 128 / 255 below.
  const auto runs = ParseRichText("Cost <color=#FF000080>1.5K</color>/s", kBase);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "Cost ");
  EXPECT_EQ(runs[0].style, kBase);
  EXPECT_EQ(runs[1].text, "1.5K");
  EXPECT_FLOAT_EQ(runs[1].style.color.r, 1);
  EXPECT_FLOAT_EQ(runs[1].style.color.g, 0);
  EXPECT_NEAR(runs[1].style.color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(runs[2].text, "/s");
  EXPECT_EQ(runs[2].style, kBase);
}

TEST(RichText, NestedSizeBoldAndNewline) {
  // The newline lies between the two tags and gets a run of its own, because it has neither the
  // size before it nor the bold after it.
  const auto runs = ParseRichText("<size=52>x2</size>\n<b>VALUE</b>", kBase);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_FLOAT_EQ(runs[0].style.size, 52);
  EXPECT_EQ(runs[1].text, "\n");
  EXPECT_FLOAT_EQ(runs[1].style.size, 20);
  EXPECT_TRUE(runs[2].style.bold);
  EXPECT_EQ(runs[2].text, "VALUE");
}

TEST(RichText, InnerTagClosesBeforeOuter) {
  // Tags nest: the inner colour hides the outer one until it closes, then the outer colour applies
  // again. The style changes around \"b\" split the text into three runs.
  const auto runs = ParseRichText("<color=#00FF00>a<color=#0000FF>b</color>c</color>", kBase);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_FLOAT_EQ(runs[0].style.color.g, 1);
  EXPECT_FLOAT_EQ(runs[1].style.color.b, 1);
  EXPECT_FLOAT_EQ(runs[2].style.color.g, 1);
}

// In the listed cases shown equals input, since a rejected tag loses none of its characters.
struct MalformedCase {
  const char* name;
  const char* input;
  const char* shown;
};

class RichTextMalformed : public ::testing::TestWithParam<MalformedCase> {};

// Whatever is not a well-formed tag shows as written, in the base style.
TEST_P(RichTextMalformed, ShowsAsText) {
  const auto runs = ParseRichText(GetParam().input, kBase);
  EXPECT_EQ(Joined(runs), GetParam().shown);
  // The text alone would not reveal a tag that was shown and also applied, so the style of each
  // run is checked too.
  for (const TextRun& r : runs) EXPECT_EQ(r.style, kBase) << r.text;
}

// A rejected opening tag also leaves its closing tag with nothing to close, which is why ShortHex
// shows both. The names serve as test name suffixes and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextMalformed,
    ::testing::Values(MalformedCase{"Unterminated", "a <color=#FF0000 b", "a <color=#FF0000 b"},
                      MalformedCase{"LoneOpen", "1 < 2", "1 < 2"},
                      MalformedCase{"OpenBeforeTag", "<<b", "<<b"},
                      MalformedCase{"ShortHex", "<color=#F00>x</color>", "<color=#F00>x</color>"},
                      MalformedCase{"BadHexDigit", "<color=#GG0000>x", "<color=#GG0000>x"},
                      MalformedCase{"NoValue", "<color>x", "<color>x"},
                      MalformedCase{"NamedColour", "<color=red>x", "<color=red>x"},
                      MalformedCase{"ZeroSize", "<size=0>x", "<size=0>x"},
                      MalformedCase{"NegativeSize", "<size=-4>x", "<size=-4>x"},
                      MalformedCase{"SizeWithUnit", "<size=12px>x", "<size=12px>x"},
                      MalformedCase{"CloseNothing", "x</b></color>", "x</b></color>"},
                      MalformedCase{"UnknownTag", "<u>x</u>", "<u>x</u>"},
                      MalformedCase{"EmptyTag", "<>x</>", "<>x</>"},
                      MalformedCase{"TrailingOpen", "x<", "x<"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, CloseWithValueIsTextAndLeavesBoldOpen) {
  // A closing tag takes no value, so \"</b=1>\" is ordinary text and falls inside the bold that is
  // still open.
  const auto runs = ParseRichText("<b>x</b=1>", kBase);
  EXPECT_EQ(Joined(runs), "x</b=1>");
  ASSERT_FALSE(runs.empty());
  EXPECT_TRUE(runs[0].style.bold);
}

TEST(RichText, UnclosedTagRunsToTheEnd) {
  // The end of the input closes what is open; the opening tag is not turned back into text.
  const auto runs = ParseRichText("a<b>b", kBase);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[1].style.bold);
}

TEST(RichText, EmptyTextHasNoRuns) { EXPECT_TRUE(ParseRichText("", kBase).empty()); }

}  // namespace
}  // namespace Velmora::Platform::Gui

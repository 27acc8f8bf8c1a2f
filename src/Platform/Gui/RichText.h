#pragma once
// Rich-text tags of the text element: <b>, <i>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N>
// and their closing tags. A tag that is unknown, has a bad value or closes nothing is not a tag:
// it stays in the text as written, so a malformed string shows what it holds and never fails.
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Gui/Geometry.h"

namespace Velmora::Platform::Gui {

struct RichTextStyle {
  Color color;
  float size = 14;
  bool bold = false;
  bool italic = false;
  bool operator==(const RichTextStyle&) const = default;
};

// A stretch of text in one style; neighbours always differ in style.
struct TextRun {
  std::string text;
  RichTextStyle style;
};

std::vector<TextRun> ParseRichText(std::string_view text, const RichTextStyle& base);

// "#RRGGBB" or "#RRGGBBAA" (either case) as a colour; false for anything else.
bool TryParseHtmlColor(std::string_view text, Color& color);

}  // namespace Velmora::Platform::Gui

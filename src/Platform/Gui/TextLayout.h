#pragma once
// Lays a text element's string out in its rectangle: rich-text runs, shaping through an
// IGlyphLayout, greedy line wrapping, alignment, vertical truncation and best fit. The result is
// plain data a renderer reads: one quad per visible glyph with its colour, and the lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/GlyphLayout.h"
#include "Platform/Gui/RichText.h"

namespace Velmora::Platform::Gui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  std::string font;
  float fontSize = 14;
  bool bold = false;
  bool italic = false;
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool richText = true;
  // Best fit: the largest whole size from resizeTextMinSize to resizeTextMaxSize that fits the
  // rectangle, or the smallest when none does.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
};

struct GlyphQuad {
  Rect rect;  // in the rectangle's space, y up
  Color color;
  uint32_t glyph = 0;
  uint32_t cluster = 0;  // byte offset in the text without its tags
  float size = 0;
  bool bold = false;
  bool italic = false;
  Vector2 origin{0, 0};  // the glyph's pen position on its baseline, its offset added
};

struct TextLine {
  float top = 0;
  float height = 0;
  float width = 0;
  float baseline = 0;
  uint32_t firstGlyph = 0;  // index into the quads
  uint32_t glyphCount = 0;
};

struct TextLayoutResult {
  std::string plainText;  // the text with its tags taken out
  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;
  float fontSize = 0;      // the base size used (the best-fit size when best fit is on)
  float width = 0;         // widest line
  float height = 0;        // all lines, truncated ones included
  bool truncated = false;  // lines were cut at the bottom
};

class TextLayout {
 public:
  explicit TextLayout(IGlyphLayout& glyphs) : glyphs_(glyphs) {}

  // Lays `text` out in `rect`, reusing the storage of `out`.
  void Layout(std::string_view text, const TextSettings& settings, const Rect& rect, TextLayoutResult& out);

  // The width of the widest line without wrapping, and the height of the text wrapped at `width`.
  float PreferredWidth(std::string_view text, const TextSettings& settings);
  float PreferredHeight(std::string_view text, const TextSettings& settings, float width);

 private:
  struct Glyph {
    ShapedGlyph shaped;
    uint32_t run = 0;
    bool breakBefore = false;  // a wrapped line may start with this glyph
  };
  struct Measured {
    float width = 0;
    float height = 0;
  };
  void Shape(std::string_view text, const TextSettings& settings, float scale);
  // Breaks the shaped glyphs into lines of at most `maxWidth` (no limit when negative).
  Measured BreakLines(const TextSettings& settings, float maxWidth);

  IGlyphLayout& glyphs_;
  std::vector<TextRun> runs_;
  std::vector<FontMetrics> runMetrics_;
  std::vector<Glyph> shaped_;
  std::vector<ShapedGlyph> scratch_;
  std::vector<uint32_t> breaks_;
  struct LineSpan {
    uint32_t begin = 0, end = 0;  // shaped glyphs [begin, end), trailing spaces excluded
    uint32_t next = 0;            // first glyph of the next line
    float width = 0, ascent = 0, descent = 0, height = 0;
  };
  std::vector<LineSpan> spans_;
  std::string plain_;
};

}  // namespace Velmora::Platform::Gui

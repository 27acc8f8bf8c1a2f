#pragma once
// What text layout needs of a shaping engine: the glyphs of one run in one style with their
// advances, and the vertical metrics of a font at a size. The window build shapes with real
// fonts; headless builds and tests use HeadlessGlyphLayout, whose sizes are simple to predict.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform::Gui {

struct FontFace {
  std::string name;
  float size = 14;
  bool bold = false;
  bool italic = false;
};

struct ShapedGlyph {
  uint32_t glyph = 0;      // glyph index of the face (the code point in the headless stand-in)
  uint32_t cluster = 0;    // byte offset of the glyph's first character in the shaped text
  uint32_t codepoint = 0;  // the character, for line breaking
  float advance = 0;
  // Where the glyph sits relative to the pen (y up): marks stacked on a base glyph move.
  float offsetX = 0;
  float offsetY = 0;
};

struct FontMetrics {
  float ascent = 0;
  float descent = 0;  // positive: below the baseline
  float lineHeight = 0;
};

class IGlyphLayout {
 public:
  virtual ~IGlyphLayout() = default;
  // Appends the glyphs of `utf8` in visual order to `out`.
  virtual void Shape(std::string_view utf8, const FontFace& face, std::vector<ShapedGlyph>& out) = 0;
  virtual FontMetrics Metrics(const FontFace& face) = 0;
  // Appends the byte offsets of `utf8`, in increasing order, before which a line may wrap; a
  // break after a newline is the layout's own. The default allows one after a space and on
  // either side of a wide character.
  virtual void LineBreaks(std::string_view utf8, std::vector<uint32_t>& out);
};

// Every character is one glyph: half the size wide (wide East Asian ones a full size), a tenth
// wider in bold; ascent 0.8, descent 0.2 and line height 1.2 of the size.
class HeadlessGlyphLayout final : public IGlyphLayout {
 public:
  void Shape(std::string_view utf8, const FontFace& face, std::vector<ShapedGlyph>& out) override;
  FontMetrics Metrics(const FontFace& face) override;

  static float Advance(uint32_t codepoint, const FontFace& face);
};

// Decodes one UTF-8 character at `pos` and moves past it; a malformed byte decodes as U+FFFD.
uint32_t DecodeUtf8(std::string_view text, size_t& pos);

// Characters after which a line may break without a space (ideographs, kana, hangul).
bool IsWideCharacter(uint32_t codepoint);

}  // namespace Velmora::Platform::Gui

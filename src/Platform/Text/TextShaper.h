#pragma once
// Shapes text with HarfBuzz over a chain of fonts, breaks lines where ICU allows for the
// locale (Thai by its dictionary), and rasterises glyphs with FreeType. It draws nothing
// itself: a headless run and the window get the same layout numbers from it.
//
// A shaped glyph's id names its face too: the face's slot in the shaper (see FaceOf) in the
// top eight bits and the face's glyph index in the rest, so the atlas can draw it from the id.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Gui/GlyphLayout.h"
#include "Platform/Text/FontChain.h"

namespace Velmora::Platform {

// One glyph as an 8-bit coverage bitmap, rows top to bottom. left and top place its top-left
// corner relative to the pen on the baseline (y up).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> pixels;
};

class TextShaper final : public Gui::IGlyphLayout {
 public:
  static constexpr uint32_t kFaceShift = 24;
  static constexpr uint32_t kGlyphMask = (1u << kFaceShift) - 1;

  // Throws IOException naming a font file that cannot be read.
  TextShaper(const FontChain& chain, std::string locale);
  explicit TextShaper(std::string locale);  // DefaultFontChain(locale)
  ~TextShaper() override;
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  const std::string& Locale() const { return locale_; }

  void Shape(std::string_view utf8, const Gui::FontFace& face, std::vector<Gui::ShapedGlyph>& out) override;
  Gui::FontMetrics Metrics(const Gui::FontFace& face) override;
  void LineBreaks(std::string_view utf8, std::vector<uint32_t>& out) override;

  // The file behind a shaped glyph's face.
  const FontFile& FaceOf(uint32_t glyph) const;
  static uint32_t GlyphIndex(uint32_t glyph) { return glyph & kGlyphMask; }
  // Draws a shaped glyph at a size in pixels; false for an id this shaper did not make.
  bool Rasterize(uint32_t glyph, float size, GlyphBitmap& out);

 private:
  struct Face;
  struct State;
  const std::vector<int>& Chain(const Gui::FontFace& face) const;

  std::string locale_;
  std::unique_ptr<State> state_;
};

}  // namespace Velmora::Platform

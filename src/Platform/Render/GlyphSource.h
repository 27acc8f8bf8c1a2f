#pragma once
// Where a laid-out glyph's picture is: a page texture (read as coverage in its first channel) and
// the glyph's rectangle on it. The text engine fills the pages; the UI draw list only reads them.
// Without a source the draw list marks each glyph with a placeholder bar.
#include <cstdint>
#include <string>

#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/TextLayout.h"

namespace Velmora::Platform {

class Texture;

struct GlyphPicture {
  const Texture* page = nullptr;
  Gui::Rect uv;    // on the page, 0 to 1
  Gui::Rect quad;  // in the text's rectangle, like GlyphQuad::rect
};

class IGlyphSource {
 public:
  virtual ~IGlyphSource() = default;
  // False for a glyph with no picture (a space): nothing is drawn for it.
  virtual bool Find(const Gui::GlyphQuad& glyph, const std::string& font, GlyphPicture& out) = 0;
  // After each build of a draw list: pages drawn into during it are brought up to date.
  virtual void EndBuild() {}
  // Moves when pictures found before may have gone (a page was cleared): texts are made again.
  virtual std::uint64_t Generation() const { return 0; }
};

}  // namespace Velmora::Platform

#pragma once
// Where a laid-out glyph's picture is: a page of a glyph atlas (read as coverage in its first
// channel) and the glyph's rectangle on it. The text engine fills the pages; the UI draw list only
// reads them. Without an atlas the draw list marks each glyph with a placeholder bar.
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/TextLayout.h"

namespace Velmora::Platform {

class Texture;

struct GlyphSprite {
  const Texture* page = nullptr;
  Gui::Rect uv;    // on the page, 0 to 1
  Gui::Rect quad;  // in the text's rectangle, like GlyphQuad::rect
};

class IGlyphAtlas {
 public:
  virtual ~IGlyphAtlas() = default;
  // False for a glyph with no picture (a space): nothing is drawn for it.
  virtual bool Find(const Gui::GlyphQuad& glyph, const std::string& font, GlyphSprite& out) = 0;
};

}  // namespace Velmora::Platform

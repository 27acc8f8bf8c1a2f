#pragma once
// Glyph bitmaps packed into pages of 8-bit coverage, drawn on first use. A page's version moves
// whenever its pixels change, so a renderer uploads a page only when its version differs from
// the one it holds. When every page is full, the page used least recently is cleared for the
// new glyphs; Evictions() counts those clears, and text drawn from an older count is stale.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/TextLayout.h"
#include "Platform/Text/TextShaper.h"

namespace Velmora::Platform {

struct AtlasPage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height, rows top to bottom
  uint64_t version = 0;
};

struct AtlasGlyph {
  int page = -1;  // -1: nothing to draw (a space)
  int x = 0;      // the bitmap's top-left pixel in the page
  int y = 0;
  int width = 0;
  int height = 0;
  int left = 0;  // bitmap corner relative to the pen on the baseline, y up
  int top = 0;
};

// A glyph as a textured quad: its rectangle in the text's space (y up), its texture
// coordinates in its page (v grows downwards the page's rows) and its colour.
struct AtlasQuad {
  int page = 0;
  Gui::Rect rect;
  Gui::Rect uv;
  Gui::Color color;
};

class GlyphAtlas {
 public:
  // Pages are pageSize square; at most maxPages exist before the least used is cleared.
  explicit GlyphAtlas(TextShaper& shaper, int pageSize = 1024, int maxPages = 4);

  // The glyph at a size in pixels, drawn into a page if it is not there yet. The reference is
  // good until the next call.
  const AtlasGlyph& Glyph(uint32_t glyph, float size);
  // Marks a new frame: glyphs used in it keep their page against eviction where possible.
  void NextFrame() { ++frame_; }

  const std::vector<AtlasPage>& Pages() const { return pages_; }
  int PageSize() const { return pageSize_; }
  uint64_t Evictions() const { return evictions_; }
  size_t GlyphCount() const { return glyphs_.size(); }

  // The quads that draw a laid-out text, glyphs from the atlas.
  void Sprites(const Gui::TextLayoutResult& layout, std::vector<AtlasQuad>& out);

 private:
  struct Key {
    uint32_t glyph;
    uint32_t size;  // quarter pixels
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const { return (static_cast<size_t>(key.glyph) << 20) ^ key.size; }
  };
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  struct PageState {
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    uint64_t lastUse = 0;
  };
  bool Place(int page, int width, int height, int& x, int& y);
  int NewPage();
  void Evict(int page);

  TextShaper& shaper_;
  int pageSize_;
  int maxPages_;
  std::vector<AtlasPage> pages_;
  std::vector<PageState> state_;
  std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
  uint64_t frame_ = 1;
  uint64_t evictions_ = 0;
  GlyphBitmap bitmap_;
};

}  // namespace Velmora::Platform

/*
 * Finds or draws a glyph at a size and returns where it sits in a page. On a miss the shaper fills
 * bitmap_ and Place looks for room on the existing pages; failing that a page is added, or at
 * maxPages_ the one with the oldest lastUse is emptied. pages_ and state_ share one index and must
 * grow together. Sprites runs a laid-out text through this lookup.
 */
#include "Platform/Text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {
namespace {

constexpr int kPadding = 1;  // empty pixels between glyphs, so sampling never bleeds

}  // namespace

GlyphAtlas::GlyphAtlas(TextShaper& shaper, int pageSize, int maxPages)
    : shaper_(shaper), pageSize_(pageSize), maxPages_(maxPages) {
  if (pageSize < 16 || maxPages < 1)
    throw ArgumentOutOfRangeException("An atlas needs pages of 16 pixels or more");
}

int GlyphAtlas::NewPage() {
  AtlasPage page;
  page.width = page.height = pageSize_;
  page.pixels.assign(static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_), 0);
  page.version = 1;
  pages_.push_back(std::move(page));
  state_.emplace_back();
  return static_cast<int>(pages_.size()) - 1;
}

// The page's glyphs must leave the map along with their pixels, or a later lookup would return a
// place that now holds something else.
void GlyphAtlas::Evict(int page) {
  for (auto it = glyphs_.begin(); it != glyphs_.end();)
    it = it->second.page == page ? glyphs_.erase(it) : std::next(it);
  std::fill(pages_[page].pixels.begin(), pages_[page].pixels.end(), 0);
  ++pages_[page].version;
  state_[page] = {};
  ++evictions_;
}

// Shelf packing: a glyph goes on the first shelf tall enough with room left, else on a new
// shelf under the last one.
bool GlyphAtlas::Place(int page, int width, int height, int& x, int& y) {
  PageState& state = state_[page];
  const int w = width + kPadding;
  const int h = height + kPadding;
  for (Shelf& shelf : state.shelves) {
    // Shelves much taller than needed are passed over to save space: a glyph 10 high needs h = 11
    // and takes shelves from 11 to 16 high.
    if (shelf.height >= h && shelf.height <= h + h / 2 && shelf.x + w <= pageSize_) {
      x = shelf.x;
      y = shelf.y;
      shelf.x += w;
      return true;
    }
  }
  if (state.nextShelfY + h > pageSize_ || w > pageSize_) return false;
  state.shelves.push_back({state.nextShelfY, h, w});
  x = 0;
  y = state.nextShelfY;
  state.nextShelfY += h;
  return true;
}

const AtlasGlyph& GlyphAtlas::Glyph(uint32_t glyph, float size) {
  // Sizes are rounded to quarter pixels so that close ones share a bitmap: 12.3 gives 49, which is
  // drawn at 12.25.
  const Key key{glyph, static_cast<uint32_t>(std::lround(std::max(0.0f, size) * 4))};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    if (it->second.page >= 0) state_[it->second.page].lastUse = frame_;
    return it->second;
  }
  AtlasGlyph placed;
  // A glyph too big for a page is left undrawn rather than clearing every page for nothing.
  if (shaper_.Rasterize(glyph, static_cast<float>(key.size) / 4, bitmap_) && bitmap_.width > 0 &&
      bitmap_.height > 0 && bitmap_.width + kPadding <= pageSize_ && bitmap_.height + kPadding <= pageSize_) {
    int page = -1;
    int x = 0, y = 0;
    for (int p = static_cast<int>(pages_.size()) - 1; p >= 0 && page < 0; --p)
      if (Place(p, bitmap_.width, bitmap_.height, x, y)) page = p;
    if (page < 0 && static_cast<int>(pages_.size()) < maxPages_) {
      page = NewPage();
      Place(page, bitmap_.width, bitmap_.height, x, y);
    }
    // A page used in this frame has the highest lastUse, so it is chosen only when no older page
    // is left. Place finds room on the emptied page, since the padded size was checked above.
    if (page < 0) {
      page = 0;
      for (int p = 1; p < static_cast<int>(pages_.size()); ++p)
        if (state_[p].lastUse < state_[page].lastUse) page = p;
      Evict(page);
      Place(page, bitmap_.width, bitmap_.height, x, y);
    }
    AtlasPage& target = pages_[page];
    for (int row = 0; row < bitmap_.height; ++row)
      std::memcpy(&target.pixels[static_cast<size_t>(y + row) * static_cast<size_t>(pageSize_) +
                                 static_cast<size_t>(x)],
                  &bitmap_.pixels[static_cast<size_t>(row) * static_cast<size_t>(bitmap_.width)],
                  static_cast<size_t>(bitmap_.width));
    ++target.version;
    state_[page].lastUse = frame_;
    placed = {page, x, y, bitmap_.width, bitmap_.height, bitmap_.left, bitmap_.top};
  }
  // A glyph with nothing to draw is stored too, with page -1, so it is not rasterized again.
  return glyphs_.emplace(key, placed).first->second;
}

void GlyphAtlas::Sprites(const Gui::TextLayoutResult& layout, std::vector<AtlasQuad>& out) {
  const auto size = static_cast<float>(pageSize_);
  for (const Gui::GlyphQuad& quad : layout.glyphs) {
    const AtlasGlyph& g = Glyph(quad.glyph, quad.size);
    if (g.page < 0) continue;
    const auto w = static_cast<float>(g.width);
    const auto h = static_cast<float>(g.height);
    // The y axis points up and top is the bitmap's upper edge, so subtracting h gives the lower
    // one: origin 100, top 9 and h 12 put it at 97.
    out.push_back(
        {g.page,
         {quad.origin.x + static_cast<float>(g.left), quad.origin.y + static_cast<float>(g.top) - h, w, h},
         {static_cast<float>(g.x) / size, static_cast<float>(g.y) / size, w / size, h / size},
         quad.color});
  }
}

}  // namespace Velmora::Platform

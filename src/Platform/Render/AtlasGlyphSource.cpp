/*
 * Gives the text renderer a texture page, a quad and texture coordinates for each glyph of an
 * atlas. Find creates blank page textures as needed; EndBuild later fills those whose atlas page
 * has changed and moves the atlas to its next frame. Pixels for newly found glyphs therefore
 * arrive only with EndBuild.
 */
#include "Platform/Render/AtlasGlyphSource.h"

#include "Platform/Graphics/Texture.h"
#include "Platform/Text/GlyphAtlas.h"

namespace Velmora::Platform {

bool AtlasGlyphSource::Find(const Gui::GlyphQuad& glyph, const std::string&, GlyphPicture& out) {
  const AtlasGlyph& g = atlas_.Glyph(glyph.glyph, glyph.size);
  if (g.page < 0 || g.width <= 0 || g.height <= 0) return false;
  const auto page = static_cast<std::size_t>(g.page);
  // Fills every index up to the page, so pages_ and versions_ keep the atlas's page numbering.
  while (pages_.size() <= page) {
    pages_.push_back(std::make_shared<Texture2D>(
        "glyphs" + std::to_string(pages_.size()), atlas_.PageSize(), atlas_.PageSize(),
        std::vector<std::uint8_t>(static_cast<std::size_t>(atlas_.PageSize()) * atlas_.PageSize() * 4)));
    versions_.push_back(0);
  }
  const auto size = static_cast<float>(atlas_.PageSize());
  const auto w = static_cast<float>(g.width);
  const auto h = static_cast<float>(g.height);
  out.page = pages_[page].get();
  // The quad's y is its bottom edge: origin 100, top 12 and height 15 give 97.
  out.quad = {glyph.origin.x + static_cast<float>(g.left), glyph.origin.y + static_cast<float>(g.top) - h, w,
              h};
  // The page's rows are stored bottom first: the glyph's top row y is row size - y - 1.
  out.uv = {static_cast<float>(g.x) / size, (size - static_cast<float>(g.y) - h) / size, w / size, h / size};
  return true;
}

void AtlasGlyphSource::EndBuild() {
  const auto& pages = atlas_.Pages();
  // Pages that Find has not yet reached have no texture and are passed over.
  for (std::size_t p = 0; p < pages.size() && p < pages_.size(); ++p) {
    const AtlasPage& page = pages[p];
    if (versions_[p] == page.version || page.width <= 0 || page.height <= 0) continue;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(page.width) * page.height * 4);
    // Flips the rows, so in a page 4 high output row 0 reads source row 3, and repeats the single
    // byte in all four channels.
    for (int y = 0; y < page.height; ++y) {
      const std::uint8_t* row =
          page.pixels.data() + static_cast<std::size_t>(page.height - 1 - y) * page.width;
      std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * page.width * 4;
      for (int x = 0; x < page.width; ++x)
        out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = out[x * 4 + 3] = row[x];
    }
    pages_[p]->SetPixels(page.width, page.height, std::move(rgba));
    versions_[p] = page.version;
  }
  atlas_.NextFrame();
}

// A changed count tells holders of earlier Find results that the atlas has evicted glyphs since.
std::uint64_t AtlasGlyphSource::Generation() const { return atlas_.Evictions(); }

}  // namespace Velmora::Platform

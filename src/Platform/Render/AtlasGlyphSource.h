#pragma once
// Glyph pictures for the UI draw list from the text engine's atlas: each page becomes a texture
// (coverage in every channel, bottom row first) brought up to date once per build when the page's
// version moved, so the renderer uploads only pages that changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Render/GlyphSource.h"

namespace Velmora::Platform {

class GlyphAtlas;
class Texture2D;

class AtlasGlyphSource final : public IGlyphSource {
 public:
  explicit AtlasGlyphSource(GlyphAtlas& atlas) : atlas_(atlas) {}

  bool Find(const Gui::GlyphQuad& glyph, const std::string& font, GlyphPicture& out) override;
  void EndBuild() override;
  std::uint64_t Generation() const override;

  // The page textures, by page.
  const std::vector<std::shared_ptr<Texture2D>>& Pages() const { return pages_; }

 private:
  GlyphAtlas& atlas_;
  std::vector<std::shared_ptr<Texture2D>> pages_;
  std::vector<std::uint64_t> versions_;
};

}  // namespace Velmora::Platform

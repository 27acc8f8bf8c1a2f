#pragma once
// Builds the frame's 2D draw list from a UI system's last pass: every canvas in sorting order,
// each graphic's geometry moved to screen pixels and tinted by its fade and its groups' alpha.
// A graphic whose geometry, place and tint are unchanged since the last build is copied from
// what was made of it then. Graphics batch into few commands: a graphic joins the latest batch
// with its texture and clip unless something drawn since overlaps it; rect masks clip, and the
// cut-outs of unmasks are left out of the clip.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Platform/Render/UiDrawList.h"

namespace Velmora::Platform {

class IGlyphSource;

namespace Gui {
class GuiSystem;
class Graphic;
struct DrawItem;
}  // namespace Gui

class UiDrawListBuilder {
 public:
  // How far back a graphic looks for a batch to join.
  static constexpr int BatchSearchDepth = 16;

  // Glyph pictures come from the source; none draws placeholder bars. Forgets what was built.
  void SetGlyphSource(IGlyphSource* source) {
    glyphs_ = source;
    cache_.clear();
  }

  // Replaces `out` with the draw list of the UI system's last pass.
  void Build(const Gui::GuiSystem& gui, UiDrawList& out);

  // Graphics whose geometry was made afresh in the last build (the others were copied).
  int RebuiltCount() const { return rebuilt_; }

 private:
  // A run of the geometry's indices on one texture (a text over two atlas pages has two).
  struct Part {
    const Texture* texture = nullptr;
    std::uint32_t indexBegin = 0;
    std::uint32_t indexCount = 0;
    Gui::Rect bounds;
  };
  struct Cached {
    std::uint64_t meshVersion = 0;
    float matrix[16]{};
    Gui::Color tint;
    std::uint64_t frame = 0;
    std::vector<Part> parts;
    std::vector<UiDrawVertex> vertices;
    std::vector<std::uint32_t> indices;  // from 0
  };
  struct Batch {
    const Texture* texture = nullptr;
    bool clipped = false;
    Gui::Rect clip;
    Gui::Rect bounds;
    std::vector<std::uint32_t> indices;
  };

  const Cached& Geometry(const Gui::DrawItem& item);
  void MakeGeometry(Gui::Graphic& graphic, const float* matrix, const Gui::Color& tint, Cached& cached);
  void MakeText(Gui::Graphic& graphic, const float* matrix, const Gui::Color& tint, Cached& cached);
  void Add(const Cached& geometry, std::uint32_t vertexBase, bool clipped, const Gui::Rect& clip);
  Batch& NewBatch();

  IGlyphSource* glyphs_ = nullptr;
  std::uint64_t glyphGeneration_ = 0;
  std::unordered_map<int, Cached> cache_;
  std::vector<Batch> batches_;
  std::size_t batchCount_ = 0;
  std::vector<Gui::Rect> regions_;
  UiDrawList* out_ = nullptr;
  std::uint64_t frame_ = 0;
  int rebuilt_ = 0;
};

}  // namespace Velmora::Platform

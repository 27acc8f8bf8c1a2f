/*
 * Turns the draw items of a UI system into one list of vertices, indices and commands. For each
 * item Build asks Geometry for vertices in screen pixels, which come from the cache or are made by
 * MakeText or MakeGeometry, copies them to the output, and lets Add hand their indices to batches.
 * The batches become commands after the last item, since an earlier batch can still grow until
 * then. The frame counter ties the steps together: Geometry stamps what it hands out, and Build
 * drops entries without the current stamp.
 */
#include "Platform/Render/UiDrawListBuilder.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/Text.h"
#include "Platform/Render/GlyphSource.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Platform {

using Gui::Color;
using Gui::Rect;

std::uint32_t PackColor(const Color& color) {
  const auto byte = [](float v) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. The clamp keeps a channel from
    // spilling into its neighbour's bits, so opaque red packs to 0xff0000ff.
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

namespace {

// The parts of `rect` outside `hole`: up to four rectangles (below, above, left, right).
void Subtract(const Rect& rect, const Rect& hole, std::vector<Rect>& out) {
  const Rect cut = Rect::Intersect(rect, hole);
  // A hole that misses the rectangle leaves it whole.
  if (cut.width <= 0 || cut.height <= 0) {
    out.push_back(rect);
    return;
  }
  const auto add = [&](Rect r) {
    if (r.width > 0 && r.height > 0) out.push_back(r);
  };
  // The strips below and above take the full width, those at the sides just the height of the cut,
  // so no two overlap. A 100 by 100 square with a 20 by 20 hole in its middle gives two of 100 by
  // 40 and two of 40 by 20. A hole over the whole rectangle leaves nothing.
  add(Rect::MinMax(rect.Min(), {rect.XMax(), cut.YMin()}));
  add(Rect::MinMax({rect.XMin(), cut.YMax()}, rect.Max()));
  add(Rect::MinMax({rect.XMin(), cut.YMin()}, {cut.XMin(), cut.YMax()}));
  add(Rect::MinMax({cut.XMax(), cut.YMin()}, {rect.XMax(), cut.YMax()}));
}

glm::vec2 ToScreen(const float* m, Gui::Vector2 p) {
  // The matrix is stored by columns, so the translation is in m[12] and m[13]. The point has no z,
  // and the resulting depth is dropped.
  return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

void Grow(Rect& bounds, bool& empty, glm::vec2 p) {
  // The first point replaces the bounds; merging it with a default rectangle would stretch them to
  // that rectangle's place.
  if (empty) {
    bounds = {p.x, p.y, 0, 0};
    empty = false;
    return;
  }
  bounds = Rect::MinMax(glm::min(bounds.Min(), p), glm::max(bounds.Max(), p));
}

bool SameClip(bool aClipped, const Rect& a, bool bClipped, const Rect& b) {
  // The rectangles are compared when both sides are clipped; without clipping their values mean
  // nothing.
  return aClipped == bClipped && (!aClipped || a == b);
}

}  // namespace

void UiDrawListBuilder::Build(const Gui::GuiSystem& gui, UiDrawList& out) {
  // Moves before the first lookup, so stamps start at 1 and 0 marks a cache entry that was never
  // filled.
  ++frame_;
  rebuilt_ = 0;
  if (glyphs_ != nullptr && glyphs_->Generation() != glyphGeneration_) {
    glyphGeneration_ = glyphs_->Generation();
    cache_.clear();  // glyph pictures moved: make every text again
  }
  out.Clear();
  out_ = &out;
  // Only the count is reset: NewBatch reuses the old batches and the memory of their indices.
  batchCount_ = 0;
  const ScreenInfo& screen = gui.World().GetScreen();
  const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  const auto& items = gui.DrawItems();
  for (const Gui::CanvasDrawList& list : gui.DrawLists()) {
    for (std::uint32_t i = list.firstItem; i < list.firstItem + list.itemCount; ++i) {
      const Gui::DrawItem& item = items[i];
      // Skipped before Geometry can stamp it, so a fully faded graphic loses its cache entry below
      // and is made afresh when it shows again.
      if (item.alpha <= 0.0f) continue;
      const Cached& geometry = Geometry(item);
      if (geometry.indices.empty()) continue;
      // Cached indices count from 0, so Add shifts them by the vertices already there: with 8 in
      // the list, index 2 becomes 10.
      const auto base = static_cast<std::uint32_t>(out.vertices.size());
      out.vertices.insert(out.vertices.end(), geometry.vertices.begin(), geometry.vertices.end());
      if (item.holeCount == 0) {
        Add(geometry, base, item.clipped, item.clip);
        continue;
      }
      // Starts from the item's clip, or the screen, and each hole splits the regions left by the
      // one before. The geometry is then added once per region, sharing one copy of its vertices.
      regions_.assign(1, item.clipped ? item.clip : whole);
      std::vector<Rect> next;
      for (std::uint32_t h = 0; h < item.holeCount; ++h) {
        next.clear();
        for (const Rect& region : regions_) Subtract(region, gui.Holes()[item.holeBegin + h], next);
        regions_.swap(next);
      }
      for (const Rect& region : regions_) Add(geometry, base, true, region);
    }
  }
  for (std::size_t b = 0; b < batchCount_; ++b) {
    const Batch& batch = batches_[b];
    // The offset is read before the batch's indices are appended: batches of 6 and 12 indices
    // start at 0 and 6.
    out.commands.push_back({batch.texture, batch.clipped, batch.clip,
                            static_cast<std::uint32_t>(out.indices.size()),
                            static_cast<std::uint32_t>(batch.indices.size())});
    out.indices.insert(out.indices.end(), batch.indices.begin(), batch.indices.end());
  }
  // What was not drawn this frame is gone or hidden: forget it.
  std::erase_if(cache_, [&](const auto& entry) { return entry.second.frame != frame_; });
  if (glyphs_ != nullptr) glyphs_->EndBuild();
  out_ = nullptr;
}

const UiDrawListBuilder::Cached& UiDrawListBuilder::Geometry(const Gui::DrawItem& item) {
  Gui::Graphic& graphic = *item.graphic;
  graphic.Mesh();  // brings the geometry up to date, moving its version when it changed
  const float* matrix = glm::value_ptr(graphic.GetTransform().LocalToWorldMatrix());
  const Color fade = graphic.FadeColor();
  // The alpha comes from the draw item, not from the fade colour.
  const Color tint{fade.r, fade.g, fade.b, item.alpha};
  Cached& cached = cache_[graphic.GetInstanceID()];
  // An exact comparison: any change in the matrix, however small, makes the geometry again.
  const bool same = cached.frame != 0 && cached.meshVersion == graphic.MeshVersion() && cached.tint == tint &&
                    std::memcmp(cached.matrix, matrix, sizeof cached.matrix) == 0;
  // Stamped before the early return, or Build would erase the entries it has just reused.
  cached.frame = frame_;
  if (same) return cached;
  ++rebuilt_;
  cached.meshVersion = graphic.MeshVersion();
  cached.tint = tint;
  std::memcpy(cached.matrix, matrix, sizeof cached.matrix);
  cached.vertices.clear();
  cached.indices.clear();
  cached.parts.clear();
  if (dynamic_cast<Gui::Text*>(&graphic) != nullptr)
    MakeText(graphic, matrix, tint, cached);
  else
    MakeGeometry(graphic, matrix, tint, cached);
  return cached;
}

void UiDrawListBuilder::MakeGeometry(Gui::Graphic& graphic, const float* matrix, const Color& tint,
                                     Cached& cached) {
  const Gui::UIMesh& mesh = graphic.Mesh();
  const Texture* texture = graphic.MainTexture();
  const UiFill fill = texture != nullptr ? UiFill::Texture : UiFill::Color;
  // One part covers all the indices, as a graphic of this kind has a single texture.
  Part part{texture, 0, static_cast<std::uint32_t>(mesh.indices.size()), {}};
  bool empty = true;
  cached.vertices.reserve(mesh.vertices.size());
  for (const Gui::UIVertex& v : mesh.vertices) {
    UiDrawVertex out;
    out.position = ToScreen(matrix, v.position);
    out.uv = v.uv;
    out.color = PackColor(v.color * tint);
    out.fill = fill;
    Grow(part.bounds, empty, out.position);
    cached.vertices.push_back(out);
  }
  cached.indices = mesh.indices;
  // Without indices no part is made, and Build passes over the graphic.
  if (!cached.indices.empty()) cached.parts.push_back(part);
}

void UiDrawListBuilder::MakeText(Gui::Graphic& graphic, const float* matrix, const Color& tint,
                                 Cached& cached) {
  auto& text = static_cast<Gui::Text&>(graphic);
  const Gui::TextLayoutResult& layout = text.Layout();
  for (const Gui::GlyphQuad& glyph : layout.glyphs) {
    GlyphPicture sprite;
    if (glyphs_ != nullptr) {
      if (!glyphs_->Find(glyph, text.Font(), sprite)) continue;
    } else {
      // A bar over the lower part of the glyph's box, until glyph pictures are there.
      const Rect& r = glyph.rect;
      sprite.quad = {r.x + r.width * 0.1f, r.y + r.height * 0.2f, r.width * 0.8f, r.height * 0.45f};
    }
    if (sprite.quad.width <= 0 || sprite.quad.height <= 0) continue;
    const Rect& q = sprite.quad;
    const Rect& uv = sprite.uv;
    const UiFill fill = sprite.page != nullptr ? UiFill::AlphaMask : UiFill::Color;
    const std::uint32_t color = PackColor(glyph.color * tint);
    const auto first = static_cast<std::uint32_t>(cached.vertices.size());
    const Gui::Vector2 corners[4] = {q.Min(), {q.XMin(), q.YMax()}, q.Max(), {q.XMax(), q.YMin()}};
    const Gui::Vector2 uvs[4] = {uv.Min(), {uv.XMin(), uv.YMax()}, uv.Max(), {uv.XMax(), uv.YMin()}};
    // A part ends where the page changes, which keeps the glyphs in order: pages A, A, B, A give
    // three parts.
    if (cached.parts.empty() || cached.parts.back().texture != sprite.page)
      cached.parts.push_back({sprite.page, static_cast<std::uint32_t>(cached.indices.size()), 0, {}});
    Part& part = cached.parts.back();
    // A part without indices is new, so its bounds start at this glyph's first corner.
    bool empty = part.indexCount == 0;
    for (int c = 0; c < 4; ++c) {
      UiDrawVertex v;
      v.position = ToScreen(matrix, corners[c]);
      v.uv = uvs[c];
      v.color = color;
      v.fill = fill;
      Grow(part.bounds, empty, v.position);
      cached.vertices.push_back(v);
    }
    // Two triangles share the diagonal from the lower left to the upper right corner. For the
    // second glyph drawn, the indices are 4, 5, 6 and 4, 6, 7.
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) cached.indices.push_back(first + index);
    part.indexCount += 6;
  }
}

UiDrawListBuilder::Batch& UiDrawListBuilder::NewBatch() {
  // A reused batch still has its old texture, clip and bounds, which the caller must set. The
  // reference holds until the next call, since growing the vector may move the batches.
  if (batchCount_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[batchCount_++];
  batch.indices.clear();
  return batch;
}

void UiDrawListBuilder::Add(const Cached& geometry, std::uint32_t vertexBase, bool clipped,
                            const Rect& clip) {
  for (const Part& part : geometry.parts) {
    Rect bounds = part.bounds;
    if (clipped) {
      // Cut to the clip, so that hidden areas do not count as overlap and a part wholly outside
      // adds no indices.
      bounds = Rect::Intersect(bounds, clip);
      if (bounds.width <= 0 || bounds.height <= 0) continue;
    }
    Batch* target = nullptr;
    // With 20 batches the search runs from 19 down to 4; with 16 or fewer it reaches the first.
    const std::size_t stop = batchCount_ > BatchSearchDepth ? batchCount_ - BatchSearchDepth : 0;
    for (std::size_t b = batchCount_; b-- > stop;) {
      Batch& batch = batches_[b];
      // Parts without a texture fit any batch, because each vertex carries its own fill.
      const bool textureFits =
          batch.texture == nullptr || part.texture == nullptr || batch.texture == part.texture;
      // Tested before the overlap: joining puts the part at the end of the batch, so it still
      // draws over what is there.
      if (textureFits && SameClip(batch.clipped, batch.clip, clipped, clip)) {
        target = &batch;
        break;
      }
      // Drawn after that batch and under this part: the part may not move before it.
      if (batch.bounds.Overlaps(bounds)) break;
    }
    if (target == nullptr) {
      target = &NewBatch();
      target->texture = nullptr;
      target->clipped = clipped;
      target->clip = clipped ? clip : Rect{};
      target->bounds = bounds;
    } else {
      // The union may also cover gaps between parts. That can cost an extra batch but never breaks
      // the drawing order.
      target->bounds = Rect::MinMax(glm::min(target->bounds.Min(), bounds.Min()),
                                    glm::max(target->bounds.Max(), bounds.Max()));
    }
    // A batch begun with plain colour takes the first texture that joins it, and from then on
    // other textures no longer fit.
    if (target->texture == nullptr) target->texture = part.texture;
    for (std::uint32_t i = part.indexBegin; i < part.indexBegin + part.indexCount; ++i)
      target->indices.push_back(vertexBase + geometry.indices[i]);
  }
}

}  // namespace Velmora::Platform

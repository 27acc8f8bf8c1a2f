/*
 * Turns a sprite or texture into the triangles of a UI rectangle, giving each position the
 * matching texture coordinate. The setters store a value and mark the graphic dirty;
 * OnPopulateMesh later builds the mesh from the stored values, choosing by type between a plain
 * quad, a nine-slice grid, a repeating quad and a partial fill. UnitsPerPixel turns sprite pixels
 * into canvas units for preferred sizes, slice borders and tiling alike, so these agree on scale.
 * Radial fills share one routine that fans triangles out from a pivot.
 */
#include "Platform/Gui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Platform/Gui/RectTransform.h"

namespace Velmora::Platform::Gui {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180;

// Angles run counter-clockwise from the right: 0 is right, 90 is up.
Vector2 Direction(float degrees) { return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)}; }

// Where a ray from `from` (inside the rectangle) leaves it.
Vector2 ExitPoint(const Rect& rect, Vector2 from, Vector2 d) {
  // Finds the nearest side the ray heads for. From (0, 0) at 45 degrees in a 100 by 50 rectangle
  // the sides are about 141 and 71 away, so it leaves through the top at (50, 50). The 1e-6
  // threshold matters when the pivot lies on an edge: the computed cosine of 90 degrees is not
  // quite 0, and taking it as a real direction could end the ray at the pivot itself.
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (rect.XMax() - from.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (rect.XMin() - from.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (rect.YMax() - from.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (rect.YMin() - from.y) / d.y);
  // Rounding can make the distance slightly negative for a point on the edge, hence the floor at
  // 0.
  return from + d * std::max(0.0f, t);
}

// A sprite's pixel rectangle and texture coordinates as UI rectangles.
Rect PixelRect(const Sprite& sprite) {
  const SpriteRect& r = sprite.Rect();
  return {r.x, r.y, r.width, r.height};
}

Rect UvRect(const Sprite* sprite) {
  // Without a sprite the full texture range is used.
  if (sprite == nullptr) return {0, 0, 1, 1};
  const glm::vec4 uv = sprite->Uv();
  return Rect::MinMax({uv.x, uv.y}, {uv.z, uv.w});
}

UIVertex At(const Rect& rect, const Rect& uv, Vector2 p, const Color& color) {
  // An empty rectangle would divide by zero, so its coordinate stays at the start of the range.
  const float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
  const float v = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
  return {p, {uv.x + u * uv.width, uv.y + v * uv.height}, color};
}

// The part of `rect` swept from `start` degrees through `sweep` degrees (negative: clockwise)
// around `pivot`, as a fan of triangles.
void AddRadial(UIMesh& mesh, const Rect& rect, const Rect& uv, const Color& color, Vector2 pivot, float start,
               float sweep) {
  if (std::abs(sweep) < 1e-4f) return;
  // Room for the start point, up to four corners and the end point.
  std::array<std::pair<float, Vector2>, 6> points{};
  size_t count = 0;
  points[count++] = {0.0f, ExitPoint(rect, pivot, Direction(start))};
  const std::array<Vector2, 4> corners{rect.Min(), Vector2{rect.XMin(), rect.YMax()}, rect.Max(),
                                       Vector2{rect.XMax(), rect.YMin()}};
  for (const Vector2& c : corners) {
    const Vector2 d = c - pivot;
    // A pivot that sits on a corner, as in the 90 degree fills, has no direction to that corner.
    if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) continue;
    // Measures the corner from the start, in the direction of the sweep. With start 90 and a
    // clockwise sweep, a corner at 45 degrees gives -45, which flips to 45. The double fmod below
    // brings negative results into range, so -45 would become 315.
    float angle = std::atan2(d.y, d.x) / kDegrees - start;
    if (sweep < 0) angle = -angle;
    angle = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    // Corners at either end of the sweep are left out, since the end points already cover them and
    // would add empty triangles.
    if (angle > 1e-3f && angle < std::abs(sweep) - 1e-3f) points[count++] = {angle, c};
  }
  points[count++] = {std::abs(sweep), ExitPoint(rect, pivot, Direction(start + sweep))};
  std::sort(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // Indices start from here because the mesh may already hold vertices.
  const auto centre = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back(At(rect, uv, pivot, color));
  for (size_t i = 0; i < count; ++i) mesh.vertices.push_back(At(rect, uv, points[i].second, color));
  // The points follow the centre in the vertex list, so n of them make n - 1 triangles.
  for (uint32_t i = 1; i < count; ++i) mesh.AddTriangle(centre, centre + i, centre + i + 1);
}

}  // namespace

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  // A new sprite can change the preferred size and texture as well as the mesh, so more than the
  // vertices is marked.
  SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<const Sprite> sprite) {
  if (sprite == overrideSprite_) return;
  overrideSprite_ = std::move(sprite);
  SetAllDirty();
}

void Image::SetType(Type type) {
  type_ = type;
  // The preferred size depends on the type: sliced and tiled images measure their borders, the
  // others the whole sprite.
  SetAllDirty();
}
void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  const float clamped = std::clamp(amount, 0.0f, 1.0f);
  if (clamped == fillAmount_) return;
  fillAmount_ = clamped;
  // The fill does not enter into the preferred size, so only the mesh needs rebuilding.
  SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  // The origin indexes the four-entry tables in AddFilled, so it must stay within 0 to 3.
  fillOrigin_ = std::clamp(origin, 0, 3);
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool value) {
  fillClockwise_ = value;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool value) {
  fillCenter_ = value;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool value) {
  preserveAspect_ = value;
  SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float value) {
  // The floor keeps the division in UnitsPerPixel away from zero and negative values.
  pixelsPerUnitMultiplier_ = std::max(0.01f, value);
  SetAllDirty();
}

const Texture* Image::MainTexture() const {
  const Sprite* sprite = ActiveSprite();
  return sprite != nullptr ? sprite->GetTexture().get() : nullptr;
}

float Image::UnitsPerPixel() const {
  const Sprite* sprite = ActiveSprite();
  const float ppu = sprite != nullptr ? sprite->PixelsPerUnit() : ReferencePixelsPerUnit;
  // A sprite at 200 pixels per unit gives 0.5 canvas units per pixel, and a multiplier of 2 halves
  // that to 0.25.
  return ReferencePixelsPerUnit / ppu / pixelsPerUnitMultiplier_;
}

float Image::PreferredWidth() const {
  const Sprite* sprite = ActiveSprite();
  if (sprite == nullptr) return 0;
  // The stretching or repeating middle needs no room of its own, so only the borders count: 10
  // pixels left and right at one unit per pixel ask for 20.
  if (type_ == Type::Sliced || type_ == Type::Tiled)
    return (sprite->Border().x + sprite->Border().z) * UnitsPerPixel();
  return sprite->Rect().width * UnitsPerPixel();
}

float Image::PreferredHeight() const {
  const Sprite* sprite = ActiveSprite();
  if (sprite == nullptr) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled)
    return (sprite->Border().y + sprite->Border().w) * UnitsPerPixel();
  return sprite->Rect().height * UnitsPerPixel();
}

void Image::SetNativeSize() {
  const Sprite* sprite = ActiveSprite();
  RectTransform* rect = GetRectTransform();
  if (sprite == nullptr || rect == nullptr) return;
  const float scale = ReferencePixelsPerUnit / sprite->PixelsPerUnit();
  // With both anchors at one point the size delta is the size itself, not an addition to a
  // stretched span.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(PixelRect(*sprite).Size() * scale);
}

Rect Image::DrawingRect(const Rect& rect) const {
  const Sprite* sprite = ActiveSprite();
  if (!preserveAspect_ || sprite == nullptr || sprite->Rect().width <= 0 || sprite->Rect().height <= 0)
    return rect;
  if (rect.width <= 0 || rect.height <= 0) return rect;
  const float spriteRatio = sprite->Rect().width / sprite->Rect().height;
  const float rectRatio = rect.width / rect.height;
  const RectTransform* own = GetRectTransform();
  const Vector2 pivot = own != nullptr ? own->Pivot() : Vector2{0.5f, 0.5f};
  Rect r = rect;
  // The sprite is relatively wider, so the width is kept and the height cut. A 2:1 sprite in a 100
  // by 100 rectangle becomes 100 by 50, and a pivot of 0.5 moves it up by 25. The other branch
  // does the same for the width.
  if (spriteRatio > rectRatio) {
    r.height = rect.width / spriteRatio;
    r.y += (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * spriteRatio;
    r.x += (rect.width - r.width) * pivot.x;
  }
  return r;
}

void Image::OnPopulateMesh(UIMesh& mesh) {
  const RectTransform* own = GetRectTransform();
  if (own == nullptr) return;
  const Rect rect = own->GetRect();
  const Sprite* sprite = ActiveSprite();
  const Rect uv = UvRect(sprite);
  switch (type_) {
    case Type::Simple:
      mesh.AddRect(DrawingRect(rect), uv, GetColor());
      return;
    case Type::Sliced:
      AddSliced(mesh, rect);
      return;
    case Type::Tiled: {
      // One quad whose texture coordinates repeat the sprite; the renderer wraps them.
      Rect tiled = uv;
      if (sprite != nullptr && sprite->Rect().width > 0 && sprite->Rect().height > 0) {
        // The coordinates widen by the number of repeats: a 32 pixel sprite at one unit per pixel
        // across 96 units covers three times its own range.
        tiled.width = uv.width * rect.width / (sprite->Rect().width * UnitsPerPixel());
        tiled.height = uv.height * rect.height / (sprite->Rect().height * UnitsPerPixel());
      }
      mesh.AddRect(rect, tiled, GetColor());
      return;
    }
    case Type::Filled:
      AddFilled(mesh, DrawingRect(rect));
      return;
  }
}

void Image::AddSliced(UIMesh& mesh, const Rect& rect) const {
  const Sprite* sprite = ActiveSprite();
  if (sprite == nullptr) {
    mesh.AddRect(rect, {0, 0, 1, 1}, GetColor());
    return;
  }
  const float unit = UnitsPerPixel();
  // Left, bottom, right, top.
  glm::vec4 b = sprite->Border() * unit;
  // Borders wider than the rectangle shrink in proportion, so the corners still meet.
  if (b.x + b.z > rect.width && b.x + b.z > 0) {
    // Borders of 30 and 10 in a rectangle 20 wide scale by 0.5 to 15 and 5, which fill it exactly.
    const float s = rect.width / (b.x + b.z);
    b.x *= s, b.z *= s;
  }
  if (b.y + b.w > rect.height && b.y + b.w > 0) {
    const float s = rect.height / (b.y + b.w);
    b.y *= s, b.w *= s;
  }
  const float tw = static_cast<float>(sprite->GetTexture()->Width());
  const float th = static_cast<float>(sprite->GetTexture()->Height());
  const Rect r = PixelRect(*sprite);
  // Texture coordinates use the unscaled border in pixels, while positions use the scaled and
  // possibly shrunk one. A shrunk corner therefore shows its whole picture, only smaller.
  const glm::vec4 border = sprite->Border();
  const float xs[4] = {rect.XMin(), rect.XMin() + b.x, rect.XMax() - b.z, rect.XMax()};
  const float ys[4] = {rect.YMin(), rect.YMin() + b.y, rect.YMax() - b.w, rect.YMax()};
  const float us[4] = {r.XMin() / tw, (r.XMin() + border.x) / tw, (r.XMax() - border.z) / tw, r.XMax() / tw};
  const float vs[4] = {r.YMin() / th, (r.YMin() + border.y) / th, (r.YMax() - border.w) / th, r.YMax() / th};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Leaving out the middle cell draws just the frame.
      if (x == 1 && y == 1 && !fillCenter_) continue;
      // A border of zero, or borders that take up the whole rectangle, leave cells without area.
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      mesh.AddRect(Rect::MinMax({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}),
                   Rect::MinMax({us[x], vs[y]}, {us[x + 1], vs[y + 1]}), GetColor());
    }
  }
}

void Image::AddFilled(UIMesh& mesh, const Rect& rect) const {
  if (fillAmount_ <= 0) return;
  const Sprite* sprite = ActiveSprite();
  const Rect uv = UvRect(sprite);
  const float f = fillAmount_;
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      Rect part = rect, partUv = uv;
      // Position and texture are cut by the same share, so the picture is uncovered, not squeezed.
      part.width *= f, partUv.width *= f;
      // Origin 1 holds the far side: at 0.25 a rectangle from 0 to 100 shows 75 to 100. Other
      // values fill from the near side.
      if (fillOrigin_ == 1) part.x = rect.XMax() - part.width, partUv.x = uv.XMax() - partUv.width;
      mesh.AddRect(part, partUv, GetColor());
      return;
    }
    case FillMethod::Vertical: {
      Rect part = rect, partUv = uv;
      part.height *= f, partUv.height *= f;
      if (fillOrigin_ == 1) part.y = rect.YMax() - part.height, partUv.y = uv.YMax() - partUv.height;
      mesh.AddRect(part, partUv, GetColor());
      return;
    }
    case FillMethod::Radial90: {
      // Each base is the diagonal from its corner into the rectangle, and the sweep starts 45
      // degrees to one side. From the bottom left, clockwise starts at 90, along the left edge,
      // and a half fill ends at 45.
      static constexpr float kBase[4] = {45, -45, -135, 135};
      const Vector2 pivots[4] = {
          rect.Min(), {rect.XMin(), rect.YMax()}, rect.Max(), {rect.XMax(), rect.YMin()}};
      const float base = kBase[fillOrigin_];
      const float start = fillClockwise_ ? base + 45 : base - 45;
      AddRadial(mesh, rect, uv, GetColor(), pivots[fillOrigin_], start,
                (fillClockwise_ ? -90.0f : 90.0f) * f);
      return;
    }
    case FillMethod::Radial180: {
      // Bottom, Left, Top, Right: the pivot is the middle of that edge.
      static constexpr float kBase[4] = {90, 0, -90, 180};
      const Vector2 c = rect.Center();
      const Vector2 pivots[4] = {
          {c.x, rect.YMin()}, {rect.XMin(), c.y}, {c.x, rect.YMax()}, {rect.XMax(), c.y}};
      // The base points straight inwards from the edge. From the bottom, clockwise starts at 180,
      // towards the left, passes up and ends at 0 when full.
      const float base = kBase[fillOrigin_];
      const float start = fillClockwise_ ? base + 90 : base - 90;
      AddRadial(mesh, rect, uv, GetColor(), pivots[fillOrigin_], start,
                (fillClockwise_ ? -180.0f : 180.0f) * f);
      return;
    }
    case FillMethod::Radial360: {
      // The sweep starts towards the origin's edge: from the bottom, a clockwise quarter runs from
      // -90 to -180 and covers the lower left.
      static constexpr float kStart[4] = {-90, 180, 90, 0};
      AddRadial(mesh, rect, uv, GetColor(), rect.Center(), kStart[fillOrigin_],
                (fillClockwise_ ? -360.0f : 360.0f) * f);
      return;
    }
  }
}

void RawImage::SetTexture(std::shared_ptr<const Texture> texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  SetAllDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
  if (uv == uvRect_) return;
  uvRect_ = uv;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (texture_ == nullptr || rect == nullptr) return;
  rect->SetAnchorMax(rect->AnchorMin());
  // Counts only the part of the texture that is shown: half the width of a 256 pixel texture gives
  // 128 units.
  rect->SetSizeDelta({static_cast<float>(texture_->Width()) * uvRect_.width,
                      static_cast<float>(texture_->Height()) * uvRect_.height});
}

void RawImage::OnPopulateMesh(UIMesh& mesh) {
  // The texture is not checked, so without one the quad is still added.
  if (const RectTransform* rect = GetRectTransform()) mesh.AddRect(rect->GetRect(), uvRect_, GetColor());
}

}  // namespace Velmora::Platform::Gui

/*
 * Computes the kit's pictures in code and keeps them for reuse. For a rounded shape, reference
 * units become texture pixels, a painter measures how far each pixel centre lies from the shape's
 * edge, and that distance becomes alpha. The static caches hold shared pointers, so a sprite made
 * once lives until the program ends. They have no lock, so calls must not overlap across threads.
 */
#include "UI/Kit/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "UI/Kit/Theme.h"

namespace Velmora::UI::Kit::Shapes {

namespace {

using Platform::Sprite;
using Platform::Gui::Color;

// Texture pixels per reference unit: sharp up to a window one and a half times the reference.
constexpr float Density = 2.0f;
// With Density 2, Paint gives its sprites 200 pixels per unit, so 28 texture pixels span what 14
// would at 100.
constexpr float ReferencePixelsPerUnit = 100.0f;
constexpr int GlyphPixels = 128;

// A picture of `size` pixels whose colour is `paint` at each pixel centre (x, y from the bottom
// left), nine-sliced by `border` pixels.
std::shared_ptr<const Sprite> Paint(const std::string& name, int size, float border,
                                    const std::function<Color(float, float)>& paint) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 255);
  // Clamps first, because coverage can lie outside 0..1 and the narrowing cast would wrap it; 0.5
  // becomes 127.5 and rounds to 128.
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Sampling at centres keeps pictures symmetric: of 60 pixels the first is at 0.5 and the
      // last at 59.5, both 29.5 from the middle.
      const Color c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
    }
  auto texture = std::make_shared<Platform::Texture2D>(name, size, size, std::move(rgba));
  const auto side = static_cast<float>(size);
  return std::make_shared<Sprite>(name, texture, Platform::SpriteRect{0, 0, side, side},
                                  glm::vec2{0.5f, 0.5f}, ReferencePixelsPerUnit * Density, glm::vec4(border));
}

// White, with the alpha `coverage` gives.
std::shared_ptr<const Sprite> Draw(const std::string& name, int size, float border,
                                   const std::function<float(float, float)>& coverage) {
  return Paint(name, size, border, [&](float x, float y) { return Color{1.0f, 1.0f, 1.0f, coverage(x, y)}; });
}

// The signed distance (negative inside) to a box of half-size `half` centred at the origin whose
// corners in the given half (top or bottom) are rounded by `r`.
float BoxDistance(float x, float y, float half, float r, Corners corners) {
  const bool round = corners == Corners::All || (corners == Corners::Top ? y > 0 : y < 0);
  const float radius = round ? r : 0.0f;
  const float qx = std::abs(x) - (half - radius), qy = std::abs(y) - (half - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  // Beyond the inner box the hypot term counts, within it the larger of qx and qy does. With half
  // 30 and r 28, the point (30, 0) gives qx 28 and qy -2, so 28 + 0 - 28 = 0: right on the edge.
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Gives an edge one pixel soft: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0. The result is
// not clamped; Paint does that for its callers, while Capsule must do it itself.
float Cover(float distance) { return 0.5f - distance; }

// Projects the point on the line and clamps t to the segment, which gives strokes round ends. From
// (0, 0) to (10, 0), the point (13, 4) has t 1.3, clamped to 1, and distance 5. The ends must
// differ, or the division is by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

struct Segment {
  float ax, ay, bx, by;  // in 0..1 of the glyph box, y up
};

// Strokes are fractions of the glyph box, so they scale with GlyphPixels. A glyph with no strokes
// comes out fully transparent.
std::vector<Segment> SegmentsOf(Glyph glyph) {
  switch (glyph) {
    case Glyph::Close:
      return {{0.3f, 0.3f, 0.7f, 0.7f}, {0.3f, 0.7f, 0.7f, 0.3f}};
    case Glyph::Left:
      return {{0.6f, 0.25f, 0.38f, 0.5f}, {0.38f, 0.5f, 0.6f, 0.75f}};
    case Glyph::Right:
      return {{0.4f, 0.25f, 0.62f, 0.5f}, {0.62f, 0.5f, 0.4f, 0.75f}};
    case Glyph::Up:
      return {{0.25f, 0.4f, 0.5f, 0.62f}, {0.5f, 0.62f, 0.75f, 0.4f}};
    case Glyph::Down:
      return {{0.25f, 0.6f, 0.5f, 0.38f}, {0.5f, 0.38f, 0.75f, 0.6f}};
    case Glyph::Plus:
      return {{0.28f, 0.5f, 0.72f, 0.5f}, {0.5f, 0.28f, 0.5f, 0.72f}};
    case Glyph::Minus:
      return {{0.28f, 0.5f, 0.72f, 0.5f}};
  }
  return {};
}

template <class Key>
std::shared_ptr<const Sprite> Cached(std::map<Key, std::shared_ptr<const Sprite>>& cache, const Key& key,
                                     const std::function<std::shared_ptr<const Sprite>()>& make) {
  // A new key starts with an empty pointer, which means not made yet; if make throws, the next
  // call tries again.
  auto& sprite = cache[key];
  if (!sprite) sprite = make();
  return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> Rounded(float radius, Corners corners) {
  static std::map<std::pair<float, Corners>, std::shared_ptr<const Sprite>> cache;
  return Cached<std::pair<float, Corners>>(cache, {radius, corners}, [&] {
    const float r = radius * Density;
    // Radius 14 gives r 28, size 60 and border 29, so the whole curve lies within the border and 2
    // pixels remain in the middle to stretch.
    const int size = static_cast<int>(std::ceil(r)) * 2 + 4;
    const float half = static_cast<float>(size) / 2.0f;
    return Draw("Rounded" + std::to_string(static_cast<int>(radius)), size, std::ceil(r) + 1.0f,
                [&](float x, float y) { return Cover(BoxDistance(x - half, y - half, half, r, corners)); });
  });
}

std::shared_ptr<const Sprite> Bordered(float radius, float width, Color fill, Color edge) {
  using Key = std::tuple<float, float, float, float, float, float>;
  static std::map<Key, std::shared_ptr<const Sprite>> cache;
  return Cached<Key>(cache, Key{radius, width, fill.r, fill.g, fill.b, edge.r}, [&] {
    const float r = radius * Density, w = width * Density;
    const int size = static_cast<int>(std::ceil(r)) * 2 + 4;
    const float half = static_cast<float>(size) / 2.0f;
    return Paint("Bordered" + std::to_string(static_cast<int>(radius)), size, std::ceil(r) + 1.0f,
                 [&](float x, float y) {
                   const float d = BoxDistance(x - half, y - half, half, r, Corners::All);
                   Color c = Color::Lerp(edge, fill, std::clamp(Cover(-d - w), 0.0f, 1.0f));
                   c.a = std::clamp(Cover(d), 0.0f, 1.0f);
                   return c;
                 });
  });
}

// In texture pixels this is three times the sigma Shadow uses, where alpha has dropped to about
// 0.001, so the picture ends without a visible step.
float ShadowSpread(float blur) { return blur * 1.5f; }

std::shared_ptr<const Sprite> Shadow(float radius, float blur) {
  static std::map<std::pair<float, float>, std::shared_ptr<const Sprite>> cache;
  return Cached<std::pair<float, float>>(cache, {radius, blur}, [&] {
    const float r = radius * Density, spread = ShadowSpread(blur) * Density;
    const float sigma = blur * Density / 2.0f;
    const int size = static_cast<int>(std::ceil(r + spread)) * 2 + 4;
    const float half = static_cast<float>(size) / 2.0f;
    return Draw("Shadow" + std::to_string(static_cast<int>(radius)), size, std::ceil(r + spread) + 1.0f,
                [&](float x, float y) {
                  // The box leaves room for the blur: radius 20 and blur 16 give spread 48 and
                  // half 90, so its half-size is 42. On its edge alpha is 0.5.
                  const float d = BoxDistance(x - half, y - half, half - spread, r, Corners::All);
                  return 0.5f * std::erfc(d / (sigma * std::sqrt(2.0f)));
                });
  });
}

std::shared_ptr<const Sprite> Capsule(float aspect) {
  static std::map<int, std::shared_ptr<const Sprite>> cache;
  constexpr int Height = 32;
  // A width below Height would cross the bounds of the clamp below, so an aspect under 1 gives a
  // 32-pixel circle. Aspect 5 gives 160, and aspects that round to the same width share one
  // sprite.
  const int width = std::max(Height, static_cast<int>(std::lround(aspect * Height)));
  return Cached<int>(cache, width, [&] {
    const float r = static_cast<float>(Height) / 2.0f, w = static_cast<float>(width);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * Height * 4, 255);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < width; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // The nearest point on the pill's centre line: middle columns measure straight up or down,
        // the ends from a half circle's centre.
        const float cx = std::clamp(px, r, w - r);
        const float a = std::clamp(Cover(std::hypot(px - cx, py - r) - r), 0.0f, 1.0f);
        rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] =
            static_cast<std::uint8_t>(std::lround(a * 255.0f));
      }
    auto texture = std::make_shared<Platform::Texture2D>("Capsule", width, Height, std::move(rgba));
    return std::make_shared<Sprite>("Capsule", texture,
                                    Platform::SpriteRect{0, 0, w, static_cast<float>(Height)});
  });
}

std::shared_ptr<const Sprite> Ring(float radius, float width) {
  static std::map<std::pair<float, float>, std::shared_ptr<const Sprite>> cache;
  return Cached<std::pair<float, float>>(cache, {radius, width}, [&] {
    const float r = radius * Density, w = width * Density;
    const int size = static_cast<int>(std::ceil(r)) * 2 + 4;
    const float half = static_cast<float>(size) / 2.0f;
    return Draw("Ring" + std::to_string(static_cast<int>(radius)), size, std::ceil(r) + 1.0f,
                [&](float x, float y) {
                  const float d = BoxDistance(x - half, y - half, half, r, Corners::All);
                  // The smaller coverage wins, so a pixel must lie inside the outer edge and
                  // within w of it. With width 4, w is 8: d -4 is opaque, while d -10 gives -1.5
                  // and becomes transparent.
                  return std::min(Cover(d), Cover(-d - w));
                });
  });
}

std::shared_ptr<const Sprite> GlyphSprite(Glyph glyph) {
  static std::map<Glyph, std::shared_ptr<const Sprite>> cache;
  return Cached<Glyph>(cache, glyph, [&] {
    const auto segments = SegmentsOf(glyph);
    constexpr float Size = static_cast<float>(GlyphPixels);
    constexpr float HalfStroke = Size * 0.06f;
    return Draw("Glyph" + std::to_string(static_cast<int>(glyph)), GlyphPixels, 0.0f, [&](float x, float y) {
      float d = Size;
      for (const Segment& s : segments)
        d = std::min(d, SegmentDistance(x, y, s.ax * Size, s.ay * Size, s.bx * Size, s.by * Size));
      // The nearest stroke alone decides, so crossing strokes don't add up. HalfStroke is 7.68, a
      // line about 15 pixels wide.
      return Cover(d - HalfStroke);
    });
  });
}

std::shared_ptr<const Sprite> Blank() {
  static const std::shared_ptr<const Sprite> blank = Paint("Blank", 4, 0.0f, [](float, float) {
    return Color{1.0f, 1.0f, 1.0f, 0.0f};
  });
  return blank;
}

std::shared_ptr<const Sprite> Coin() {
  static std::shared_ptr<const Sprite> coin;
  if (coin) return coin;
  constexpr float Size = static_cast<float>(GlyphPixels);
  constexpr float Half = Size / 2.0f;
  coin = Paint("Coin", GlyphPixels, 0.0f, [&](float x, float y) {
    const float d = std::hypot(x - Half, y - Half);
    // Coverage of a circle of radius 62, which leaves 2 clear pixels so the soft edge is not cut
    // off.
    const float outer = std::clamp(Half - 2.0f - d + 0.5f, 0.0f, 1.0f);
    // A deep rim, a mustard face and a lighter ring inside it.
    Color c = d > Half * 0.8f ? Theme::AccentDeep : Theme::Accent;
    // With Half 64 the face ends at 51.2, and this ring covers distances from about 31.4 to 39.0.
    if (std::abs(d - Half * 0.55f) < Size * 0.03f) c = Theme::AccentDeep;
    c.a = outer;
    return c;
  });
  return coin;
}

}  // namespace Velmora::UI::Kit::Shapes

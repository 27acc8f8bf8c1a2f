#pragma once
// The kit's own pictures, drawn in code so that every part has its shape before any art exists:
// white, antialiased, nine-sliced rounded rectangles (tinted by the image's colour), the soft
// shadow under panels, the outline of a badge that wants a tap, and a few plain glyphs (close,
// arrows, plus, minus). Each is made once and shared; the same inputs give the same pixels.
#include <memory>

#include "Platform/Gui/Geometry.h"

namespace Velmora::Platform {
class Sprite;
}

namespace Velmora::UI::Kit::Shapes {

enum class Corners { All, Top, Bottom };
enum class Glyph { Close, Left, Right, Up, Down, Plus, Minus };

// A rectangle whose corners keep `radius` reference units; a rectangle lower than twice the
// radius gets smaller corners (a pill when the radius is large).
std::shared_ptr<const Platform::Sprite> Rounded(float radius, Corners corners = Corners::All);
// The shadow of a rounded rectangle of `radius`, blurred over `blur` units: drawn over the
// shape's rectangle grown by ShadowSpread(blur) on every side.
std::shared_ptr<const Platform::Sprite> Shadow(float radius, float blur);
float ShadowSpread(float blur);
// A rounded rectangle filled with `fill` inside an edge of `edge` `width` units wide: a card.
std::shared_ptr<const Platform::Sprite> Bordered(float radius, float width, Platform::Gui::Color fill,
                                                 Platform::Gui::Color edge);
// A pill `aspect` times as wide as it is high, drawn stretched: the fill of a bar, cut where it
// ends.
std::shared_ptr<const Platform::Sprite> Capsule(float aspect);
// A ring of `width` units just inside a rounded rectangle's edge.
std::shared_ptr<const Platform::Sprite> Ring(float radius, float width);
std::shared_ptr<const Platform::Sprite> GlyphSprite(Glyph glyph);
// Nothing to see: the picture of an icon until its owner gives it one (an image without a
// picture would draw a white box).
std::shared_ptr<const Platform::Sprite> Blank();
// A mustard coin: the currency icon until a currency's own picture is shown.
std::shared_ptr<const Platform::Sprite> Coin();

}  // namespace Velmora::UI::Kit::Shapes

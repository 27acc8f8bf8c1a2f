#pragma once
// Small helpers for screens made from code: rectangles placed on an anchor of their parent, plain
// boxes, labels and buttons in the game's colours, and the root canvas of a screen scaled from
// the portrait reference resolution the layouts are written for.
#include <string>

#include "Platform/Gui/Geometry.h"

namespace Velmora::Platform {
class SceneObject;
namespace Gui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Gui
}  // namespace Velmora::Platform

namespace Velmora::UI::ViewParts {

using Platform::Gui::Color;
using Platform::Gui::Vector2;

inline constexpr Vector2 ReferenceResolution{720.0f, 1280.0f};
inline constexpr Color PanelColor{0.16f, 0.13f, 0.11f, 0.94f};
inline constexpr Color ButtonColor{0.93f, 0.55f, 0.16f, 1.0f};
inline constexpr Color RowColor{0.28f, 0.24f, 0.2f, 1.0f};

// A rectangle anchored at `anchor` of its parent, `size` big, its centre `offset` from there.
Platform::Gui::RectTransform& Place(Platform::SceneObject& object, Vector2 anchor, Vector2 size,
                                    Vector2 offset);
// A rectangle that fills its parent.
Platform::Gui::RectTransform& Stretch(Platform::SceneObject& object);
// A canvas over the whole screen, drawn in `sortingOrder`, scaled from the reference resolution.
void MakeScreenCanvas(Platform::SceneObject& root, int sortingOrder);

Platform::Gui::Image& AddImage(Platform::SceneObject& parent, const std::string& name, Vector2 anchor,
                               Vector2 size, Vector2 offset, Color color);
// A centred text filling its parent.
Platform::Gui::Text& AddLabel(Platform::SceneObject& parent, const std::string& name, const std::string& text,
                              int fontSize);
Platform::Gui::Text& AddText(Platform::SceneObject& parent, const std::string& name, Vector2 anchor,
                             Vector2 size, Vector2 offset, int fontSize);
// A coloured button with a centred label.
Platform::Gui::Button& AddButton(Platform::SceneObject& parent, const std::string& name,
                                 const std::string& label, Vector2 anchor, Vector2 size, Vector2 offset,
                                 Color color = ButtonColor);

}  // namespace Velmora::UI::ViewParts

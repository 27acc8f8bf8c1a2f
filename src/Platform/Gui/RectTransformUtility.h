#pragma once
// Conversions between the screen and UI rectangles. Screen-space canvases, drawn directly or
// through the UI camera, keep their world space in screen pixels, so a screen point is a world
// point on the canvas plane.
#include <glm/vec3.hpp>

#include "Platform/Gui/Geometry.h"

namespace Velmora::Platform::Gui {

class RectTransform;

namespace RectTransformUtility {
// The screen point in the rectangle's local space (relative to its pivot).
Vector2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
// A world point of a screen-space canvas on the screen.
Vector2 WorldToScreenPoint(const glm::vec3& worldPoint);
// The rectangle's bounds on the screen.
Rect ScreenRect(const RectTransform& rect);
// The point at `normalized` (0, 0 lower left to 1, 1 upper right) of the rectangle, on the screen.
Vector2 ScreenPointOf(const RectTransform& rect, Vector2 normalized);
}  // namespace RectTransformUtility

}  // namespace Velmora::Platform::Gui

/*
 * Maps points between the screen and a rectangle's local space by using screen pixels directly as
 * world x and y on the plane z = 0. The conversions go through the transform's world matrix or its
 * inverse, so position, rotation and scale are all taken into account.
 */
#include "Platform/Gui/RectTransformUtility.h"

#include <algorithm>

#include "Platform/Gui/RectTransform.h"

namespace Velmora::Platform::Gui {

Vector2 RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                 Vector2 screenPoint) {
  return rect.WorldToLocal({screenPoint.x, screenPoint.y, 0});
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
  return rect.GetRect().Contains(ScreenPointToLocalPointInRectangle(rect, screenPoint));
}

Vector2 RectTransformUtility::WorldToScreenPoint(const glm::vec3& worldPoint) {
  return {worldPoint.x, worldPoint.y};
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  // Starting from a real corner keeps the origin out of the bounds. All four corners count, since
  // under rotation any of them can be the outermost.
  Vector2 lo{corners[0].x, corners[0].y}, hi = lo;
  for (const auto& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Rect::MinMax(lo, hi);
}

Vector2 RectTransformUtility::ScreenPointOf(const RectTransform& rect, Vector2 normalized) {
  const Rect r = rect.GetRect();
  // Starts from the rectangle's minimum because local space has its origin at the pivot.
  const Vector2 local = r.Min() + r.Size() * normalized;
  return WorldToScreenPoint(rect.TransformPoint({local.x, local.y, 0}));
}

}  // namespace Velmora::Platform::Gui

/*
 * Works out the window's opening rectangle and keeps its last one in the settings. Load's result
 * is meant for Fit's `stored`: a stored rectangle inside the usable area wins, otherwise the
 * wanted size is scaled and centred. Save writes the same four keys that Load reads.
 */
#include "Platform/Window/WindowPlacement.h"

#include <algorithm>
#include <exception>

#include "Platform/Core/Log.h"
#include "Platform/Settings/StoredSettings.h"

namespace Velmora::Platform {

namespace {

constexpr const char* XKey = "window_x";
constexpr const char* YKey = "window_y";
constexpr const char* WidthKey = "window_width";
constexpr const char* HeightKey = "window_height";
// A window smaller than this is taken for a damaged setting.
constexpr int SmallestSide = 100;

// Touching the area's edges still counts as inside; one pixel beyond does not.
bool Inside(const WindowRect& rect, const WindowRect& area) {
  return rect.width >= SmallestSide && rect.height >= SmallestSide && rect.x >= area.x && rect.y >= area.y &&
         rect.x + rect.width <= area.x + area.width && rect.y + rect.height <= area.y + area.height;
}

}  // namespace

WindowRect WindowPlacement::Fit(int wantedWidth, int wantedHeight, const WindowRect& usable,
                                const std::optional<WindowRect>& stored) {
  if (stored && Inside(*stored, usable)) return *stored;
  // Stops here before a division by a wanted side of 0; negative sides become 0.
  if (usable.width <= 0 || usable.height <= 0 || wantedWidth <= 0 || wantedHeight <= 0)
    return {usable.x, usable.y, std::max(wantedWidth, 0), std::max(wantedHeight, 0)};
  // The 1.0 keeps a small window from being enlarged. Wanting 720 by 1280 in a usable 1920 by 1040
  // gives min(1, 2.67, 0.8125) = 0.8125, so 585 by 1040, with x offset by (1920 - 585) / 2 = 667
  // and y by 0.
  const double scale = std::min({1.0, static_cast<double>(usable.width) / wantedWidth,
                                 static_cast<double>(usable.height) / wantedHeight});
  WindowRect fitted;
  fitted.width = static_cast<int>(wantedWidth * scale);
  fitted.height = static_cast<int>(wantedHeight * scale);
  fitted.x = usable.x + (usable.width - fitted.width) / 2;
  fitted.y = usable.y + (usable.height - fitted.height) / 2;
  return fitted;
}

std::optional<WindowRect> WindowPlacement::Load(const StoredSettings& settings) {
  // All four keys or nothing: a partial rectangle would mix stored numbers with made-up ones.
  if (!settings.HasKey(XKey) || !settings.HasKey(YKey) || !settings.HasKey(WidthKey) ||
      !settings.HasKey(HeightKey))
    return std::nullopt;
  return WindowRect{settings.GetInt(XKey), settings.GetInt(YKey), settings.GetInt(WidthKey),
                    settings.GetInt(HeightKey)};
}

void WindowPlacement::Save(StoredSettings& settings, const WindowRect& rect) {
  settings.SetInt(XKey, rect.x);
  settings.SetInt(YKey, rect.y);
  settings.SetInt(WidthKey, rect.width);
  settings.SetInt(HeightKey, rect.height);
  // A place not kept only costs the next run its old place.
  try {
    settings.Save();
  } catch (const std::exception& error) {
    Log::Exception(error, "The window's place was not kept");
  }
}

}  // namespace Velmora::Platform

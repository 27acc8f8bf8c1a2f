#pragma once
// Where the window opens: the place it had when the game last closed, as long as that still lies
// on the display, else the wanted size shrunk to fit the display's usable area (its shape kept)
// and centred there. Kept between runs as stored settings.
#include <optional>

namespace Velmora::Platform {

class StoredSettings;

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

struct WindowPlacement {
  // `usable` is the display's area without its panels and docks.
  static WindowRect Fit(int wantedWidth, int wantedHeight, const WindowRect& usable,
                        const std::optional<WindowRect>& stored);

  static std::optional<WindowRect> Load(const StoredSettings& settings);
  // A failed write is logged, not thrown: the game's own save still follows.
  static void Save(StoredSettings& settings, const WindowRect& rect);
};

}  // namespace Velmora::Platform

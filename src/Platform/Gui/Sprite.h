#pragma once
// The pictures UI graphics draw: a texture (by name and pixel size, filled in by whoever loads
// or renders it) and a sprite, a rectangle of a texture with nine-slice borders.
#include <memory>
#include <string>

#include "Platform/Gui/Geometry.h"

namespace Velmora::Platform::Gui {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
};

struct Border {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect rect;      // in the texture's pixels
  Border border;  // in pixels, in from each edge of rect
  float pixelsPerUnit = 100;

  Vector2 Size() const { return rect.Size(); }
  // The rectangle as texture coordinates (0 to 1); the whole texture without one.
  Rect UvRect() const;
};

}  // namespace Velmora::Platform::Gui

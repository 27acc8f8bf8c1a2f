/*
 * Scales a sprite's pixel rectangle by its texture's size: x 64 in a texture 256 wide becomes
 * 0.25.
 */
#include "Platform/Gui/Sprite.h"

namespace Velmora::Platform::Gui {

Rect Sprite::UvRect() const {
  if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace Velmora::Platform::Gui

/*
 * Checks a sprite's rectangle against its texture once, at construction, and converts it to
 * texture coordinates on request.
 */
#include "Platform/Graphics/Sprite.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, SpriteRect rect, glm::vec2 pivot,
               float pixelsPerUnit, glm::vec4 border)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {
  // Comes before the rectangle check, which reads the texture's size.
  if (!texture_) throw ArgumentException("Sprite '" + name_ + "' needs a texture");
  if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
      rect.x + rect.width > static_cast<float>(texture_->Width()) ||
      rect.y + rect.height > static_cast<float>(texture_->Height()))
    throw ArgumentException("Sprite '" + name_ + "' does not lie inside its texture '" + texture_->Name() +
                            "'");
  if (pixelsPerUnit <= 0) throw ArgumentException("Sprite '" + name_ + "' needs positive pixels per unit");
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture) {
  // A missing texture gives a zero size here, so the constructor gets to report it by throwing.
  // The size is read before the pointer is moved.
  const SpriteRect whole{0, 0, static_cast<float>(texture ? texture->Width() : 0),
                         static_cast<float>(texture ? texture->Height() : 0)};
  return std::make_shared<Sprite>(std::move(name), std::move(texture), whole);
}

// Divides by the texture's size at the time of the call. A rect at 16, 0 of 32 x 32 in a 64 x 64
// texture gives (0.25, 0, 0.75, 0.5).
glm::vec4 Sprite::Uv() const {
  const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

}  // namespace Velmora::Platform

#pragma once
// A rectangle of a texture drawn as an image: its rect in texture pixels, a pivot (0 to 1 of
// the rect), the pixels per world unit and the border kept unstretched when sliced.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "Platform/Graphics/Texture.h"

namespace Velmora::Platform {

struct SpriteRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

class Sprite {
 public:
  // A rect outside the texture throws ArgumentException.
  Sprite(std::string name, std::shared_ptr<Texture> texture, SpriteRect rect, glm::vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = 100.0f, glm::vec4 border = glm::vec4(0.0f));
  // The whole texture.
  static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture);

  const std::string& Name() const { return name_; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  const SpriteRect& Rect() const { return rect_; }
  glm::vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Left, bottom, right, top, in pixels.
  glm::vec4 Border() const { return border_; }
  // The rect in texture coordinates (0 to 1): min and max.
  glm::vec4 Uv() const;

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  SpriteRect rect_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
  glm::vec4 border_;
};

}  // namespace Velmora::Platform

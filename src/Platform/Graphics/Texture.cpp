#include "Platform/Graphics/Texture.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

void CheckSize(const std::string& name, int width, int height) {
  if (width < 1 || height < 1)
    throw ArgumentOutOfRangeException("Texture '" + name + "' cannot be " + std::to_string(width) + " x " +
                                      std::to_string(height));
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height) {
  CheckSize(name_, width, height);
}

void Texture::Resize(int width, int height) {
  CheckSize(name_, width, height);
  width_ = width;
  height_ = height;
}

RenderTexture::RenderTexture(std::string name, int width, int height, int depthBits)
    : Texture(std::move(name), width, height), depthBits_(depthBits) {}

void RenderTexture::SetSize(int width, int height) { Resize(width, height); }

}  // namespace Velmora::Platform

/*
 * Holds image data with the id and version that tell a renderer when to upload again, and converts
 * to and from image files. Files have their top row first and memory the bottom row first, so each
 * load and save passes through FlipRows. Changes of size go through Resize and new pixels through
 * SetPixels, and both move the version.
 */
#include "Platform/Graphics/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <atomic>
#include <cstring>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

void CheckSize(const std::string& name, int width, int height) {
  if (width < 1 || height < 1)
    throw ArgumentOutOfRangeException("Texture '" + name + "' cannot be " + std::to_string(width) + " x " +
                                      std::to_string(height));
}

// Starts at 1 and is atomic, so textures may be made on several threads. Meshes count separately,
// so a mesh and a texture can have the same number.
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Swaps rows in place from the outside in. With 5 rows it swaps 0 with 4 and 1 with 3 and leaves
// the middle one. Running it twice restores the image, so the same function serves loading and
// saving.
void FlipRows(std::uint8_t* rgba, int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> scratch(row);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = rgba + row * y;
    std::uint8_t* b = rgba + row * (height - 1 - y);
    std::memcpy(scratch.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, scratch.data(), row);
  }
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height), id_(NextTextureId()) {
  // Uses the member, as the name parameter has already been moved from.
  CheckSize(name_, width, height);
}

// The copy is a texture of its own to a cache: new id, version back at 1.
Texture::Texture(const Texture& other)
    : name_(other.name_), width_(other.width_), height_(other.height_), id_(NextTextureId()) {}

void Texture::Resize(int width, int height) {
  CheckSize(name_, width, height);
  // Asking for the present size leaves the version alone, so calling this repeatedly causes no new
  // uploads.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Touch();
}

RenderTexture::RenderTexture(std::string name, int width, int height, int depthBits)
    : Texture(std::move(name), width, height), depthBits_(depthBits) {}

void RenderTexture::SetSize(int width, int height) { Resize(width, height); }

// The base class is built first and throws for a size below 1, so the byte count is never worked
// out from a negative number. Filling with 0xff makes every pixel opaque white.
Texture2D::Texture2D(std::string name, int width, int height)
    : Texture(std::move(name), width, height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0xff) {}

Texture2D::Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : Texture(std::move(name), width, height) {
  SetPixels(width, height, std::move(rgba));
}

// The size and byte count are both checked before anything changes, so a refused call keeps the
// old image.
void Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  CheckSize(Name(), width, height);
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (rgba.size() != needed)
    throw ArgumentException("Texture '" + Name() + "' of " + std::to_string(width) + " x " +
                            std::to_string(height) + " needs " + std::to_string(needed) + " bytes, not " +
                            std::to_string(rgba.size()));
  Resize(width, height);
  pixels_ = std::move(rgba);
  // Needed even after Resize, which does nothing when the size is the same. If the size did change
  // the version moves twice, which is harmless because only a difference matters.
  Touch();
}

std::uint32_t Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height())
    throw ArgumentOutOfRangeException("Pixel " + std::to_string(x) + ", " + std::to_string(y) +
                                      " is outside '" + Name() + "'");
  // Rows follow each other without padding: in a texture 4 wide, pixel 1, 2 starts at byte (2 * 4
  // + 1) * 4 = 36.
  const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * Width() + x) * 4;
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::shared_ptr<Texture2D> Texture2D::DecodePng(std::string name, const std::uint8_t* bytes,
                                                std::size_t size) {
  int width = 0, height = 0, channels = 0;
  // The decoder takes its length as an int, so a larger size is refused before the cast could
  // change it. The final 4 asks for RGBA whatever the file holds; channels only receives the
  // file's own count.
  std::uint8_t* decoded =
      size > static_cast<std::size_t>(INT32_MAX)
          ? nullptr
          : stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
  if (decoded == nullptr)
    throw IOException("'" + name + "' is not a readable image: " + stbi_failure_reason());
  FlipRows(decoded, width, height);
  // Copied into a vector because the decoder's buffer has to be released with its own free
  // function.
  std::vector<std::uint8_t> rgba(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(decoded);
  return std::make_shared<Texture2D>(std::move(name), width, height, std::move(rgba));
}

// Works as DecodePng does but lets the decoder open the file, and the path becomes the texture's
// name.
std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  std::uint8_t* decoded = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (decoded == nullptr) throw IOException("Cannot read the image '" + path + "': " + stbi_failure_reason());
  FlipRows(decoded, width, height);
  std::vector<std::uint8_t> rgba(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(decoded);
  return std::make_shared<Texture2D>(path, width, height, std::move(rgba));
}

bool Texture2D::SavePng(const std::string& path) const {
  // Flips a copy, so the texture keeps its bottom-first rows and its version.
  std::vector<std::uint8_t> topFirst = pixels_;
  FlipRows(topFirst.data(), Width(), Height());
  // The last argument is the length of a row in bytes, 4 per pixel.
  return stbi_write_png(path.c_str(), Width(), Height(), 4, topFirst.data(), Width() * 4) != 0;
}

}  // namespace Velmora::Platform

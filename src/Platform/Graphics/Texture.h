#pragma once
// An image by name and size. A render texture is one a camera draws into; a Texture2D holds its
// pixels in memory for the renderer to upload. Every texture has an id of its own (copies too),
// and a version that moves whenever its pixels or size change, so a renderer can cache by id
// and upload again only when the version moved.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Platform {

class Texture {
 public:
  Texture(std::string name, int width, int height);
  virtual ~Texture() = default;
  Texture(const Texture& other);
  Texture& operator=(const Texture&) = delete;
  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint64_t Id() const { return id_; }
  std::uint64_t Version() const { return version_; }

 protected:
  void Resize(int width, int height);
  void Touch() { ++version_; }

 private:
  std::string name_;
  int width_;
  int height_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

// Pixels as 8-bit RGBA rows, bottom row first (the renderer's and the UI's y grows upwards).
class Texture2D : public Texture {
 public:
  // Opaque white.
  Texture2D(std::string name, int width, int height);
  // Throws ArgumentException unless there are width x height x 4 bytes.
  Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // The pixel at x, y from the bottom left as 0xRRGGBBAA.
  std::uint32_t GetPixel(int x, int y) const;

  // A PNG file or its bytes, flipped to bottom row first. Throws IOException naming the file.
  static std::shared_ptr<Texture2D> LoadPng(const std::string& path);
  static std::shared_ptr<Texture2D> DecodePng(std::string name, const std::uint8_t* bytes, std::size_t size);
  // Writes the pixels as a PNG file; false when it cannot be written.
  bool SavePng(const std::string& path) const;

 private:
  std::vector<std::uint8_t> pixels_;
};

class RenderTexture : public Texture {
 public:
  RenderTexture(std::string name, int width, int height, int depthBits = 24);
  int DepthBits() const { return depthBits_; }
  // Throws ArgumentOutOfRangeException for a size below 1.
  void SetSize(int width, int height);

 private:
  int depthBits_;
};

}  // namespace Velmora::Platform

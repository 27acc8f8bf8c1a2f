#pragma once
// An image by name and size; its pixels belong to the window layer. A render texture is one a
// camera draws into.
#include <string>

namespace Velmora::Platform {

class Texture {
 public:
  Texture(std::string name, int width, int height);
  virtual ~Texture() = default;
  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 protected:
  void Resize(int width, int height);

 private:
  std::string name_;
  int width_;
  int height_;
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

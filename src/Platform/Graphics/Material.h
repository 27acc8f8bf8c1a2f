#pragma once
// How a surface is drawn: a colour and a main texture with its offset and scale. Shared by the
// renderers that use it, so changing it (a scrolling belt's offset) changes them all.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace Velmora::Platform {

class Texture;

class Material {
 public:
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  glm::vec4 Color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
  glm::vec2 MainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(glm::vec2 offset) { mainTextureOffset_ = offset; }
  glm::vec2 MainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(glm::vec2 scale) { mainTextureScale_ = scale; }

 private:
  std::string name_;
  glm::vec4 color_{1.0f};
  std::shared_ptr<Texture> mainTexture_;
  glm::vec2 mainTextureOffset_{0.0f};
  glm::vec2 mainTextureScale_{1.0f};
};

}  // namespace Velmora::Platform

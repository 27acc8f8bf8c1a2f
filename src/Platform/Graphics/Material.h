#pragma once
// How a surface is drawn: lit or unlit, opaque or see-through, a colour, and textures in named
// slots ("_MainTex", "_BaseMap") with the main texture's offset and scale. Shared by the renderers that use
// it, so changing it (a scrolling belt's offset) changes them all.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>

namespace Velmora::Platform {

class Texture;

enum class MaterialShading { Lit, Unlit };

class Material {
 public:
  static constexpr const char* MainTextureSlot = "_MainTex";
  static constexpr const char* BaseMapSlot = "_BaseMap";

  explicit Material(std::string name, MaterialShading shading = MaterialShading::Lit)
      : name_(std::move(name)), shading_(shading) {}

  const std::string& Name() const { return name_; }
  MaterialShading Shading() const { return shading_; }
  void SetShading(MaterialShading shading) { shading_ = shading; }
  // See-through surfaces blend over what is behind them: they are drawn after the opaque ones
  // and hide nothing drawn after them.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }
  // A soft shadow painted under something: left out when the scene's light casts no shadows.
  bool IsShadow() const { return shadow_; }
  void SetShadow(bool shadow) { shadow_ = shadow; }
  glm::vec4 Color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  // The "_MainTex" slot.
  const std::shared_ptr<Texture>& MainTexture() const { return GetTexture(MainTextureSlot); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTextureSlot, std::move(texture)); }
  // None when the slot is empty; setting none empties it.
  const std::shared_ptr<Texture>& GetTexture(const std::string& slot) const;
  void SetTexture(const std::string& slot, std::shared_ptr<Texture> texture);
  bool HasTexture(const std::string& slot) const { return textures_.count(slot) != 0; }
  // What a renderer samples: the "_BaseMap" slot when filled, else the main texture.
  const std::shared_ptr<Texture>& BaseTexture() const;
  glm::vec2 MainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(glm::vec2 offset) { mainTextureOffset_ = offset; }
  glm::vec2 MainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(glm::vec2 scale) { mainTextureScale_ = scale; }

 private:
  std::string name_;
  MaterialShading shading_;
  bool transparent_ = false;
  bool shadow_ = false;
  glm::vec4 color_{1.0f};
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  glm::vec2 mainTextureOffset_{0.0f};
  glm::vec2 mainTextureScale_{1.0f};
};

}  // namespace Velmora::Platform

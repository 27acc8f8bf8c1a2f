/*
 * Looks up and fills texture slots, storing no empty pointers, so a slot is in the map only while
 * it holds a texture.
 */
#include "Platform/Graphics/Material.h"

namespace Velmora::Platform {

const std::shared_ptr<Texture>& Material::GetTexture(const std::string& slot) const {
  // Lives for the whole program, so an empty slot can be returned by reference too.
  static const std::shared_ptr<Texture> none;
  const auto found = textures_.find(slot);
  return found == textures_.end() ? none : found->second;
}

void Material::SetTexture(const std::string& slot, std::shared_ptr<Texture> texture) {
  if (texture)
    textures_[slot] = std::move(texture);
  else
    textures_.erase(slot);
}

const std::shared_ptr<Texture>& Material::BaseTexture() const {
  const auto& base = GetTexture(BaseMapSlot);
  return base ? base : MainTexture();
}

}  // namespace Velmora::Platform

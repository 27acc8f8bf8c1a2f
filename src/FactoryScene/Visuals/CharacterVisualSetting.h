#pragma once
// The figure of one kind of manager and the textures it can wear: a manager's visual id is
// "<setting>/<texture>". The figure's template is the scene's (it is built from the model the
// setting names); each figure made from it gets materials of its own wearing the texture.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/DataAsset.h"
#include "Simulation/Data/DataAsset.h"

namespace Velmora::Platform {
class SceneObject;
class Texture;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class CharacterVisualSetting : public Velmora::Platform::DataAsset {
 public:
  struct NamedTexture {
    std::string name;
    std::shared_ptr<Velmora::Platform::Texture> texture;
  };

  // A copy of the template named after the texture, wearing it; none for a texture it does not
  // have, or while it has no template.
  std::shared_ptr<Velmora::Platform::SceneObject> CreateCharacter(const std::string& textureName) const;
  // Uniformly drawn by the game's one generator; empty when it has no texture.
  std::string GetRandomTextureName() const;
  bool HasTexture(const std::string& textureName) const { return textureLookUp_.contains(textureName); }

  void OnEnable() override;
  void OnDisable() override;

  // The model the scene builds the template from.
  std::string FigureModel;
  // Set by the scene that builds it; expected inactive.
  Velmora::Platform::SceneObject* FigureTemplate = nullptr;
  std::vector<NamedTexture> Textures;

 private:
  std::map<std::string, size_t, std::less<>> textureLookUp_;
};

class CharacterVisualSettingDataAsset : public Mintwell::DataAsset<CharacterVisualSetting> {
 public:
  using Mintwell::DataAsset<CharacterVisualSetting>::DataAsset;
};

}  // namespace Velmora::Grillhaus

/*
 * Makes manager figures by copying a template and dressing the copy in a texture chosen by name.
 * OnEnable indexes the texture list, and lookups by name rely on that index, so the list must be
 * filled first and indexed again after a change.
 */
#include "FactoryScene/Visuals/CharacterVisualSetting.h"

#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::Grillhaus {

void CharacterVisualSetting::OnEnable() {
  textureLookUp_.clear();
  // emplace keeps the first entry, so of two textures with the same name the earlier one is worn.
  for (size_t i = 0; i < Textures.size(); ++i) textureLookUp_.emplace(Textures[i].name, i);
}

void CharacterVisualSetting::OnDisable() { textureLookUp_.clear(); }

std::shared_ptr<Velmora::Platform::SceneObject> CharacterVisualSetting::CreateCharacter(
    const std::string& textureName) const {
  const auto found = textureLookUp_.find(textureName);
  if (found == textureLookUp_.end() || FigureTemplate == nullptr || FigureTemplate->IsDestroyed())
    return nullptr;
  auto figure = FigureTemplate->World().Instantiate(*FigureTemplate);
  figure->SetName(textureName);
  std::vector<Velmora::Platform::MeshRenderer*> renderers;
  figure->GetComponentsInChildren(renderers, true);
  const auto& texture = Textures[found->second].texture;
  // Materials are shared with the template and every other figure: each figure wears a copy.
  for (auto* renderer : renderers) {
    // A renderer without a material has nothing to copy and stays as it is.
    if (!renderer->SharedMaterial()) continue;
    auto own = std::make_shared<Velmora::Platform::Material>(*renderer->SharedMaterial());
    own->SetMainTexture(texture);
    renderer->SetSharedMaterial(std::move(own));
  }
  return figure;
}

std::string CharacterVisualSetting::GetRandomTextureName() const {
  // An empty list leaves no index to draw, so it returns before the range is asked for.
  if (Textures.empty()) return {};
  return Textures[static_cast<size_t>(
                      Velmora::Platform::RandomUtil::Range(0, static_cast<int32_t>(Textures.size())))]
      .name;
}

}  // namespace Velmora::Grillhaus

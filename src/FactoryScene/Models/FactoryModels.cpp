/*
 * Builds asset paths under "Models/" and puts the models they name into the scene; the two
 * functions that load from the store first register the glTF model kind if it is missing there.
 */
#include "FactoryScene/Models/FactoryModels.h"

#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/GltfModel.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Grillhaus::FactoryModels {

std::string ProductModel(std::string_view visualSettingsId) {
  return "Models/product_" + std::string(visualSettingsId);
}

std::string ProductionMachineFor(Platform::AssetStore& store, std::string_view stage) {
  if (!store.HasKind<Platform::GltfModel>()) Platform::RegisterModelKind(store);
  std::string own = "Models/machine_" + std::string(stage);
  // The load doubles as the test for a stage's own model: stage "x7" tries "Models/machine_x7",
  // and a null result falls through to the default.
  if (!stage.empty() && store.Load<Platform::GltfModel>(own)) return own;
  return std::string(ProductionMachine);
}

std::string OutfitTexture(std::string_view textureId) { return "Models/Textures/" + std::string(textureId); }

Platform::SceneObject& Place(Platform::AssetStore& store, std::string_view path,
                             Platform::SceneObject& parent) {
  if (!store.HasKind<Platform::GltfModel>()) Platform::RegisterModelKind(store);
  auto model = store.Load<Platform::GltfModel>(path);
  if (!model) throw Platform::KeyNotFoundException("No model at " + std::string(path));
  const auto roots = model->Instantiate(parent);
  // The caller gets a single root to work with, so a model with none or several is refused.
  if (roots.size() != 1)
    throw Platform::InvalidOperationException("The model " + std::string(path) + " has no single root");
  return *roots.front();
}

}  // namespace Velmora::Grillhaus::FactoryModels

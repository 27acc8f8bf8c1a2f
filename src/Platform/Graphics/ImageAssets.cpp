#include "Platform/Graphics/ImageAssets.h"

#include "Platform/Assets/AssetStore.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"

namespace Velmora::Platform {

void RegisterImageKinds(AssetStore& store) {
  store.RegisterFileKind<Sprite>(".png", [](const std::filesystem::path& file) {
    return Sprite::Create(file.stem().string(), Texture2D::LoadPng(file.string()));
  });
}

}  // namespace Velmora::Platform

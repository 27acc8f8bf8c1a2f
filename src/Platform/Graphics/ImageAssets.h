#pragma once
// Pictures in the asset store: the PNG file root/<path>.png loads as a Sprite over the whole of
// its texture, named after the file.
namespace Velmora::Platform {

class AssetStore;

void RegisterImageKinds(AssetStore& store);

}  // namespace Velmora::Platform

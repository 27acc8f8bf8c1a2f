#pragma once
// Pictures in the asset store: the PNG file root/<path>.png loads as a Sprite over the whole of
// its texture, named after the file. A PNG whose text chunk "slice" reads
// "left=16 top=16 right=16 bottom=22" (pixels) loads with that nine-slice border, so the art
// carries its own slicing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Velmora::Platform {

class AssetStore;
class Sprite;

void RegisterImageKinds(AssetStore& store);

// A PNG's bytes as a sprite named `name` over its whole texture, with the border its "slice"
// chunk names. Throws IOException naming `name` for bytes that are no picture or a slice text
// that is not four whole borders lying inside the picture.
std::shared_ptr<Sprite> DecodeSpritePng(std::string name, const std::uint8_t* bytes, std::size_t size);

}  // namespace Velmora::Platform

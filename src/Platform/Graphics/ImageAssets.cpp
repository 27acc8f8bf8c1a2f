/*
 * Loads PNG bytes as sprites with an optional nine-slice border. Stored files and in-memory bytes
 * both end in MakeSprite, which decodes the pixels and then walks the same bytes again for the
 * slice text, since decoding hands back only pixels. SliceText finds the text and ParseSlice turns
 * it into numbers, and MakeSprite checks those against the picture's size. A picture without slice
 * text gets a zero border, while text that is present but malformed makes the load throw.
 */
#include "Platform/Graphics/ImageAssets.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"

namespace Velmora::Platform {

namespace {

constexpr std::string_view SliceKeyword = "slice";

// PNG stores its chunk lengths most significant byte first. The bytes are widened before shifting
// so that a high first byte does not run into an int's sign bit.
std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The text of the tEXt chunk with the slice keyword, if any; the chunks are walked only as far as
// their lengths stay inside the bytes.
std::optional<std::string> SliceText(const std::uint8_t* bytes, std::size_t size) {
  constexpr std::size_t signature = 8, header = 8, crc = 4;
  // The walk starts after the signature, at the first chunk's length field. With a 13-byte IHDR at
  // 8, its data begins at 16 and the next chunk at 16 + 13 + 4 = 33.
  std::size_t at = signature;
  while (at + header <= size) {
    const std::size_t length = BigEndian(bytes + at);
    const std::string_view type(reinterpret_cast<const char*>(bytes + at + 4), 4);
    const std::size_t data = at + header;
    // Both tests subtract from what is left instead of adding to the offset, so a huge length
    // cannot wrap round. The loop condition keeps data within size, and the first test keeps the
    // second subtraction from going below zero.
    if (length > size - data || size - data - length < crc) return std::nullopt;
    if (type == "IEND") return std::nullopt;
    if (type == "tEXt") {
      const std::string_view text(reinterpret_cast<const char*>(bytes + data), length);
      const std::size_t nul = text.find('\0');
      // A tEXt chunk is a keyword, a zero byte and the text. One with another keyword, or with no
      // zero byte, is stepped over, and the first match wins.
      if (nul != std::string_view::npos && text.substr(0, nul) == SliceKeyword)
        return std::string(text.substr(nul + 1));
    }
    at = data + length + crc;
  }
  return std::nullopt;
}

// "left=16 top=16 right=16 bottom=22", each side once, in any order, as (left, bottom, right, top).
std::optional<glm::vec4> ParseSlice(const std::string& text) {
  // The order here is the order of the result: the index found below also picks the vector's
  // component, so left is x, bottom y, right z and top w.
  static constexpr std::string_view sides[] = {"left", "bottom", "right", "top"};
  glm::vec4 border(0.0f);
  bool seen[4] = {};
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string_view side = std::string_view(word).substr(0, equals);
    const std::string_view number = std::string_view(word).substr(equals + 1);
    int pixels = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), pixels);
    // The whole word after the equals sign must be a number: "16.5" and "16px" stop early, "-3" is
    // negative, and an empty or overflowing number sets the error.
    if (error != std::errc() || end != number.data() + number.size() || pixels < 0) return std::nullopt;
    int index = 0;
    while (index < 4 && sides[index] != side) ++index;
    // An index of 4 means the name matched no side. A repeated side is refused, not overwritten.
    if (index == 4 || seen[index]) return std::nullopt;
    seen[index] = true;
    border[index] = static_cast<float>(pixels);
  }
  // A missing side fails the parse, and so does empty text, which leaves all four unseen.
  for (bool side : seen)
    if (!side) return std::nullopt;
  return border;
}

// Binary mode keeps the bytes as they are on platforms that translate line endings, which would
// corrupt a PNG.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw IOException("Cannot read the image '" + file.string() + "'");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<Sprite> MakeSprite(std::string spriteName, std::string textureName, const std::uint8_t* bytes,
                                   std::size_t size) {
  // Decoding comes first, so bytes that are no picture throw here before chunks are looked for,
  // and the size is known for the border check.
  auto texture = Texture2D::DecodePng(textureName, bytes, size);
  glm::vec4 border(0.0f);
  if (const auto text = SliceText(bytes, size)) {
    const auto parsed = ParseSlice(*text);
    if (!parsed)
      throw IOException("'" + textureName + "' has the slice text '" + *text +
                        "', not left=, top=, right= and bottom= in whole pixels");
    border = *parsed;
    // Opposite borders may meet but not overlap: in a picture 32 pixels wide, left=16 with
    // right=16 passes and right=17 throws.
    if (border.x + border.z > static_cast<float>(texture->Width()) ||
        border.y + border.w > static_cast<float>(texture->Height()))
      throw IOException("'" + textureName + "' has the slice text '" + *text + "', wider than its " +
                        std::to_string(texture->Width()) + " x " + std::to_string(texture->Height()) +
                        " pixels");
  }
  // Measured before the texture pointer is moved into the sprite below.
  const SpriteRect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return std::make_shared<Sprite>(std::move(spriteName), std::move(texture), whole, glm::vec2(0.5f), 100.0f,
                                  border);
}

}  // namespace

std::shared_ptr<Sprite> DecodeSpritePng(std::string name, const std::uint8_t* bytes, std::size_t size) {
  // The copy is made in a statement of its own, before name is moved from, so sprite and texture
  // both get the full name.
  std::string textureName = name;
  return MakeSprite(std::move(name), std::move(textureName), bytes, size);
}

void RegisterImageKinds(AssetStore& store) {
  store.RegisterFileKind<Sprite>(".png", [](const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadFile(file);
    // The sprite takes the bare file name, but the texture takes the whole path, which is what
    // MakeSprite's error messages quote.
    return MakeSprite(file.stem().string(), file.string(), bytes.data(), bytes.size());
  });
}

}  // namespace Velmora::Platform

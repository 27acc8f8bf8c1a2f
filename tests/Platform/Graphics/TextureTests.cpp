/*
 * Checks that a texture survives being saved and loaded as PNG, that bad input is refused without
 * touching the texture, and that a material picks the right texture. Pixels are RGBA bytes with
 * the bottom row first, and a version number rises when they are replaced.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Texture.h"

namespace Velmora::Platform {
namespace {

TEST(TextureTest, PngRoundTripKeepsTheBottomRowFirst) {
  // 2 x 2: bottom row red, green; top row blue, half-transparent white.
  Texture2D texture("t", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
  const auto path = std::filesystem::temp_directory_path() / ("texture-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(texture.SavePng(path.string()));
  const auto loaded = Texture2D::LoadPng(path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(loaded->Width(), 2);
  // GetPixel packs red into the top byte and alpha into the lowest, and (0, 0) is the bottom left.
  EXPECT_EQ(loaded->GetPixel(0, 0), 0xff0000ffu);
  // 128 is 0x80, so a half-transparent alpha comes back exactly.
  EXPECT_EQ(loaded->GetPixel(1, 1), 0xffffff80u);
  EXPECT_EQ(loaded->Pixels(), texture.Pixels());
  EXPECT_NE(loaded->Id(), texture.Id());
}

TEST(TextureTest, BadImagesAndSizesAreRefused) {
  const std::uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_THROW(Texture2D::DecodePng("junk", junk, sizeof junk), IOException);
  EXPECT_THROW(Texture2D::LoadPng("/nonexistent/x.png"), IOException);
  Texture2D texture("t", 2, 2);
  const auto version = texture.Version();
  // 2 x 2 pixels of 4 bytes need 16, so 15 is one short.
  EXPECT_THROW(texture.SetPixels(2, 2, std::vector<std::uint8_t>(15)), ArgumentException);
  EXPECT_THROW(texture.GetPixel(2, 0), ArgumentOutOfRangeException);
  // A refused call must not look like a change to whoever compares versions.
  EXPECT_EQ(texture.Version(), version);
  // New pixels may bring a new size.
  texture.SetPixels(1, 1, {1, 2, 3, 4});
  EXPECT_GT(texture.Version(), version);
  EXPECT_EQ(texture.Width(), 1);
}

TEST(MaterialTest, TheBaseMapWinsOverTheMainTexture) {
  Material material("m");
  auto main = std::make_shared<Texture2D>("main", 1, 1);
  auto base = std::make_shared<Texture2D>("base", 1, 1);
  material.SetMainTexture(main);
  EXPECT_EQ(material.BaseTexture(), main);
  material.SetTexture(Material::BaseMapSlot, base);
  EXPECT_EQ(material.BaseTexture(), base);
  // Null empties the slot, which lets the main texture through again.
  material.SetTexture(Material::BaseMapSlot, nullptr);
  EXPECT_FALSE(material.HasTexture(Material::BaseMapSlot));
  EXPECT_EQ(material.BaseTexture(), main);
}

}  // namespace
}  // namespace Velmora::Platform

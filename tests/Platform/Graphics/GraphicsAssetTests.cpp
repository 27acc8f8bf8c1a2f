/*
 * Exercises sprites, meshes and textures made in memory, first through an AssetStore and then on
 * their own. The store's root does not exist, so whatever loads must have come in through Add. The
 * store tests cover lookup by path, refusal of a wrong kind or a taken path, and release of assets
 * nobody else holds. The rest check that geometry is validated against the texture or the
 * vertices, and that copies match their source except for the id.
 */
#include <gtest/gtest.h>

#include "Platform/Assets/AssetReader.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"

using namespace Velmora::Platform;

namespace {

TEST(GraphicsAssetTest, SpritesAndMeshesMadeInMemoryLoadByPath) {
  AssetStore store("/nonexistent");
  auto atlas = std::make_shared<Texture>("atlas", 256, 128);
  // The rect is x, y, width, height in pixels: it ends at 128 + 64 = 192 across and 64 up, inside
  // the 256 x 128 texture.
  auto coin = std::make_shared<Sprite>("coin", atlas, SpriteRect{128, 0, 64, 64});
  auto cube = std::make_shared<Mesh>(Mesh::Cube("cube"));
  store.Add("Icons/Currency/coin", coin);
  store.Add("Models/cube", cube);
  EXPECT_EQ(store.Load<Sprite>("Icons/Currency/coin"), coin);
  // Empty and "." segments do not count, so this spelling reaches the same object.
  EXPECT_EQ(store.Load<Sprite>("Icons//Currency/./coin"), coin);
  // Triangles() holds indices, not triangles: 6 faces x 2 triangles x 3 corners = 36.
  EXPECT_EQ(store.Load<Mesh>("Models/cube")->Triangles().size(), 36u);
  EXPECT_THROW(store.Load<Mesh>("Icons/Currency/coin"), AssetLoadException);  // another kind
  EXPECT_THROW(store.Add("Models/cube", std::make_shared<Mesh>("other")), InvalidOperationException);
  store.Unload("Models/cube");
  EXPECT_FALSE(store.IsLoaded("Models/cube"));
}

TEST(GraphicsAssetTest, UnusedAssetsAreReleasedAndHeldOnesKept) {
  AssetStore store("/nonexistent");
  auto atlas = std::make_shared<Texture>("atlas", 64, 64);
  auto held = std::make_shared<Sprite>("held", atlas, SpriteRect{0, 0, 8, 8});
  store.Add("Icons/held", held);
  // Once this statement ends only the store refers to the sprite, while the local variable still
  // shares the other one; hence one release below.
  store.Add("Icons/dropped", std::make_shared<Sprite>("dropped", atlas, SpriteRect{8, 0, 8, 8}));
  EXPECT_EQ(store.UnloadUnusedAssets(), 1);
  EXPECT_TRUE(store.IsLoaded("Icons/held"));
  EXPECT_FALSE(store.IsLoaded("Icons/dropped"));
}

TEST(GraphicsAssetTest, BadGeometryIsRefusedWithItsName) {
  auto atlas = std::make_shared<Texture>("atlas", 64, 64);
  // 32 + 64 = 96 runs past the 64 pixel edge.
  EXPECT_THROW(Sprite("big", atlas, SpriteRect{32, 32, 64, 64}), ArgumentException);
  EXPECT_THROW(Texture("empty", 0, 4), ArgumentOutOfRangeException);
  // Uv() is left, bottom, right, top as fractions of the texture: 0/64, 32/64, 32/64, 64/64.
  const glm::vec4 uv = Sprite("half", atlas, SpriteRect{0, 32, 32, 32}).Uv();
  EXPECT_EQ(uv, glm::vec4(0.0f, 0.5f, 0.5f, 1.0f));

  Mesh mesh("tri");
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
  // Refused in turn: two indices make no whole triangle, index 3 is past the last of three
  // vertices, and one uv cannot serve three vertices.
  EXPECT_THROW(mesh.SetTriangles({0, 1}), ArgumentException);
  EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), ArgumentException);
  EXPECT_THROW(mesh.SetUv({{0, 0}}), ArgumentException);
  mesh.SetTriangles({0, 1, 2});
  // The maximum is taken per axis, x from the second vertex and y from the third.
  EXPECT_EQ(mesh.GetBounds().Max(), glm::vec3(1, 2, 0));
}

// Meshes and textures write their copies by hand, as a copy draws an id of its own: every
// channel and setting must still come along.
TEST(GraphicsAssetTest, ACopyKeepsEveryChannelAndSettingUnderAnIdOfItsOwn) {
  Mesh mesh("tri");
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
  mesh.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  mesh.SetUv({{0, 0}, {1, 0}, {0, 1}});
  mesh.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}});
  mesh.SetTriangles({0, 1, 2});
  const Mesh copy(mesh);
  EXPECT_EQ(copy.Name(), "tri");
  EXPECT_EQ(copy.Vertices(), mesh.Vertices());
  EXPECT_EQ(copy.Normals(), mesh.Normals());
  EXPECT_EQ(copy.Uv(), mesh.Uv());
  EXPECT_EQ(copy.Colors(), mesh.Colors());
  EXPECT_EQ(copy.Triangles(), mesh.Triangles());
  EXPECT_EQ(copy.GetBounds().Max(), mesh.GetBounds().Max());
  EXPECT_NE(copy.Id(), mesh.Id());

  Texture2D texture("t", 1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  const Texture2D copiedTexture(texture);
  EXPECT_EQ(copiedTexture.Name(), "t");
  EXPECT_EQ(copiedTexture.Width(), 1);
  EXPECT_EQ(copiedTexture.Height(), 2);
  EXPECT_EQ(copiedTexture.Pixels(), texture.Pixels());
  EXPECT_NE(copiedTexture.Id(), texture.Id());
  const RenderTexture target("rt", 4, 4, 16);
  EXPECT_EQ(RenderTexture(target).DepthBits(), 16);
}

}  // namespace

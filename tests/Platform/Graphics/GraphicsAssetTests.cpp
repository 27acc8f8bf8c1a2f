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
  auto coin = std::make_shared<Sprite>("coin", atlas, SpriteRect{128, 0, 64, 64});
  auto cube = std::make_shared<Mesh>(Mesh::Cube("cube"));
  store.Add("Icons/Currency/coin", coin);
  store.Add("Models/cube", cube);
  EXPECT_EQ(store.Load<Sprite>("Icons/Currency/coin"), coin);
  EXPECT_EQ(store.Load<Sprite>("Icons//Currency/./coin"), coin);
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
  store.Add("Icons/dropped", std::make_shared<Sprite>("dropped", atlas, SpriteRect{8, 0, 8, 8}));
  EXPECT_EQ(store.UnloadUnusedAssets(), 1);
  EXPECT_TRUE(store.IsLoaded("Icons/held"));
  EXPECT_FALSE(store.IsLoaded("Icons/dropped"));
}

TEST(GraphicsAssetTest, BadGeometryIsRefusedWithItsName) {
  auto atlas = std::make_shared<Texture>("atlas", 64, 64);
  EXPECT_THROW(Sprite("big", atlas, SpriteRect{32, 32, 64, 64}), ArgumentException);
  EXPECT_THROW(Texture("empty", 0, 4), ArgumentOutOfRangeException);
  const glm::vec4 uv = Sprite("half", atlas, SpriteRect{0, 32, 32, 32}).Uv();
  EXPECT_EQ(uv, glm::vec4(0.0f, 0.5f, 0.5f, 1.0f));

  Mesh mesh("tri");
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});
  EXPECT_THROW(mesh.SetTriangles({0, 1}), ArgumentException);
  EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), ArgumentException);
  EXPECT_THROW(mesh.SetUv({{0, 0}}), ArgumentException);
  mesh.SetTriangles({0, 1, 2});
  EXPECT_EQ(mesh.GetBounds().Max(), glm::vec3(1, 2, 0));
}

}  // namespace

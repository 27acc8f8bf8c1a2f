/*
 * Checks the visual settings against the real data directory, through an asset store shared with
 * the design data. One test collects the look ids that stages refer to and makes each current in
 * turn; the other builds a figure from a template and a named texture. Initialize must run before
 * the settings are read, and Dispose follows every test. An unknown look throws when it is read,
 * while an unknown texture or a missing template gives null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Economy/Data/DataManager.h"
#include "FactoryScene/Visuals/CharacterVisualSetting.h"
#include "FactoryScene/Visuals/StageVisualSettings.h"
#include "FactoryScene/Visuals/VisualSettingsManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Simulation/Design/Stage.h"

namespace Velmora::Grillhaus {
namespace {

class VisualSettingsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { looks_->Initialize(); }
  void TearDown() override { looks_->Dispose(); }

  // Declared before looks_ because members are initialised in declaration order and looks_ is
  // built from this pointer.
  std::shared_ptr<Velmora::Platform::AssetStore> store_ =
      std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR);
  std::shared_ptr<VisualSettingsManager> looks_ = std::make_shared<VisualSettingsManager>(store_);
};

TEST_F(VisualSettingsManagerTest, EveryStageOfTheDesignDataHasALookAndTheCurrentOneSwitchesAtOnce) {
  Mintwell::DataManager design(store_);
  design.Initialize();
  // A set, so stages that share a look are counted and tested once.
  std::set<std::string> looks;
  for (const auto& id : design.StageData()->Keys())
    looks.insert(design.StageData()->Item(id)->VisualSettingsId());
  // With fewer than two distinct looks the loop would never show a switch from one to another.
  ASSERT_GE(looks.size(), 2u);
  for (const auto& id : looks) {
    looks_->SetCurrentVisualSettingsId(id);
    const auto& current = looks_->CurrentStageSettings();
    ASSERT_NE(current, nullptr) << id;
    EXPECT_EQ(current->Name(), id);
    EXPECT_EQ(current->ProductModelPrefab, "Models/product_" + id);
    EXPECT_GT(current->StorageVisualSettings.StorageStep, 0) << id;
    EXPECT_GT(current->TransportWorkerSettings.CapacityStep, 0) << id;
  }
  // Setting an unknown id is accepted; the exception comes when the current settings are read.
  looks_->SetCurrentVisualSettingsId("no_such_look");
  EXPECT_THROW(looks_->CurrentStageSettings(), Velmora::Platform::KeyNotFoundException);
}

TEST_F(VisualSettingsManagerTest, AFigureWearsItsTextureOnMaterialsOfItsOwn) {
  const auto& figures = looks_->Characters()->Item("manager_visuals");
  ASSERT_FALSE(figures->Textures.empty());
  const std::string texture = figures->Textures.front().name;
  EXPECT_EQ(figures->CreateCharacter(texture), nullptr) << "no template yet";

  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto figureTemplate = scene->CreateObject("Manager");
  figureTemplate->SetActive(false);
  // Body and Head share this one material, so dressing a figure by changing it in place would
  // alter the template too. The checks below require other materials on the figure and no texture
  // on this one.
  auto shared = std::make_shared<Velmora::Platform::Material>("manager");
  for (const char* part : {"Body", "Head"}) {
    auto& renderer = figureTemplate->CreateChild(part)->AddComponent<Velmora::Platform::MeshRenderer>();
    renderer.SetMesh(std::make_shared<Velmora::Platform::Mesh>(Velmora::Platform::Mesh::Cube("cube")));
    renderer.SetSharedMaterial(shared);
  }
  // The settings hold a raw pointer, so figureTemplate must stay alive for as long as it is set.
  figures->FigureTemplate = figureTemplate.get();

  auto figure = figures->CreateCharacter(texture);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Name(), texture);
  std::vector<Velmora::Platform::MeshRenderer*> renderers;
  figure->GetComponentsInChildren(renderers, true);
  // Asserted before the loop, which would otherwise pass without checking anything if no renderer
  // were found.
  ASSERT_EQ(renderers.size(), 2u);
  for (auto* renderer : renderers) {
    EXPECT_NE(renderer->SharedMaterial(), shared);
    ASSERT_NE(renderer->SharedMaterial()->MainTexture(), nullptr);
    EXPECT_EQ(renderer->SharedMaterial()->MainTexture()->Name(), texture);
  }
  EXPECT_EQ(shared->MainTexture(), nullptr) << "the template keeps its look";
  EXPECT_EQ(figures->CreateCharacter("no_such_texture"), nullptr);
  // The name is random, so the check is that it belongs to the set, not that it equals a fixed
  // value.
  EXPECT_TRUE(figures->HasTexture(figures->GetRandomTextureName()));
  // The scene and template are locals that die before TearDown disposes the settings, so the raw
  // pointer is cleared while it is still valid.
  figures->FigureTemplate = nullptr;
}

}  // namespace
}  // namespace Velmora::Grillhaus

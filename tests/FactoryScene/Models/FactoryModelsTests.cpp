#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "FactoryScene/Models/FactoryModels.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus {
namespace {

namespace fs = std::filesystem;
using Platform::SceneObject;

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

struct ModelCase {
  std::string_view path;
  std::vector<std::string> parts;
};

// The parts each view looks for by name.
const std::vector<ModelCase>& Models() {
  static const std::vector<ModelCase> cases = {
      {FactoryModels::ProductionMachine,
       {"content", "alert", "anchor_manager", "anchor_skill", "anchor_storage"}},
      {FactoryModels::TransportMachine, {"content", "alert", "anchor_manager", "anchor_skill"}},
      {FactoryModels::WarehouseMachine, {"content", "alert", "anchor_manager", "anchor_skill"}},
      {FactoryModels::Floor, {"slab"}},
      {FactoryModels::Barrier, {"boards"}},
      {FactoryModels::Worker, {"torso", "head", "anchor_carry"}},
      {FactoryModels::LiftOperator, {"torso", "head", "anchor_carry"}},
      {FactoryModels::CartDriver, {"torso", "head", "anchor_carry"}},
      {FactoryModels::Manager, {"torso", "head"}},
      {FactoryModels::LiftCabin, {"frame", "anchor_load"}},
      {FactoryModels::LiftShaft, {"rails"}},
      {FactoryModels::Cart, {"body", "anchor_load"}},
      {FactoryModels::Truck, {"body"}},
      {FactoryModels::StoragePile, {"pallet", "crate_00", "crate_11"}},
      {FactoryModels::SkillButton, {"button", "button/icon", "button/glow"}},
  };
  return cases;
}

class FactoryModelsTest : public ::testing::Test {
 protected:
  Platform::AssetStore store_{VELMORA_DATA_DIR};
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Models");
  SceneObject& parent_ = *scene_->CreateObject("parent");
};

TEST_F(FactoryModelsTest, EveryModelLoadsWithTheNamedPartsViewsLookFor) {
  for (const auto& model : Models()) {
    SCOPED_TRACE(std::string(model.path));
    SceneObject& root = FactoryModels::Place(store_, model.path, parent_);
    for (const auto& part : model.parts) EXPECT_NE(root.Find(part), nullptr) << part;
    std::vector<Platform::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    EXPECT_FALSE(renderers.empty());
  }
}

TEST_F(FactoryModelsTest, EveryStageLookHasAProductWithItsThreeForms) {
  std::set<std::string> looks;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_DATA_DIR) / "GameData/Stages"))
    if (entry.path().stem() != "StageDataAsset") looks.insert(ReadJson(entry.path())["visualSettingsId"]);
  ASSERT_FALSE(looks.empty());
  for (const auto& look : looks) {
    SCOPED_TRACE(look);
    SceneObject& root = FactoryModels::Place(store_, FactoryModels::ProductModel(look), parent_);
    for (const char* form : {"form_raw", "form_finished", "form_packed"})
      EXPECT_NE(root.Find(form), nullptr) << form;
  }
}

TEST_F(FactoryModelsTest, EveryOutfitHasItsTexture) {
  const auto list = ReadJson(fs::path(VELMORA_DATA_DIR) / "GameData/Outfits/OutfitDataAsset.json");
  ASSERT_FALSE(list["data"].empty());
  for (const auto& path : list["data"]) {
    const std::string texture =
        ReadJson(fs::path(VELMORA_DATA_DIR) / (path.get<std::string>() + ".json"))["texture"];
    SCOPED_TRACE(texture);
    const auto picture = Platform::Texture2D::LoadPng(
        (fs::path(VELMORA_DATA_DIR) / (FactoryModels::OutfitTexture(texture) + ".png")).string());
    EXPECT_GT(picture->Width(), 0);
  }
}

TEST_F(FactoryModelsTest, AMissingModelIsAnError) {
  EXPECT_THROW(FactoryModels::Place(store_, "Models/no_such_model", parent_), Platform::KeyNotFoundException);
}

}  // namespace
}  // namespace Velmora::Grillhaus

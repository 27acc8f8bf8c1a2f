/*
 * Checks the shipped models, textures and game data against each other. Models are placed through
 * the asset store under one parent object, then searched by part path, counted in triangles or run
 * through their animators. The stages, product looks and outfits to test are read from the data
 * directory, so an entry added there is tested without a change here. The table of models and
 * their parts is kept by hand and must follow the part names the views use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "FactoryScene/Models/FactoryModels.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {
namespace {

namespace fs = std::filesystem;
using Platform::SceneObject;

nlohmann::json ReadJson(const fs::path& path) {
  // A file that cannot be opened reads as empty input, on which parse throws, so a missing file
  // fails the test with an exception.
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

struct ModelCase {
  // Only a view, so it must point at text that outlives the static table below.
  std::string_view path;
  // Paths from the model's root as Find takes them, with a slash between parent and child.
  std::vector<std::string> parts;
};

// The parts each view looks for by name.
const std::vector<ModelCase>& Models() {
  static const std::vector<ModelCase> cases = {
      {FactoryModels::ProductionMachine,
       {"content", "content/hopper", "content/press", "content/conveyor", "alert", "anchor_manager",
        "anchor_skill", "anchor_storage"}},
      {FactoryModels::TransportMachine,
       {"content", "content/roller", "content/boxes", "alert", "anchor_manager", "anchor_skill"}},
      {FactoryModels::WarehouseMachine, {"content", "alert", "anchor_manager", "anchor_skill"}},
      {FactoryModels::Floor, {"room"}},
      {FactoryModels::Ground, {"surface"}},
      {FactoryModels::Barrier, {"boards"}},
      {FactoryModels::Worker, {"body", "anchor_carry"}},
      {FactoryModels::LiftOperator, {"body", "anchor_carry"}},
      {FactoryModels::CartDriver, {"body", "anchor_carry"}},
      {FactoryModels::Manager, {"body"}},
      {FactoryModels::LiftCabin, {"frame", "anchor_load"}},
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
  // The scene is made from the world and the parent from the scene. Members are initialised in the
  // order they are declared, so this order has to stay.
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Models");
  SceneObject& parent_ = *scene_->CreateObject("parent");
};

// The soft shadows under figures and machines are marked as such, so that they can be left out,
// and they are see-through.
TEST_F(FactoryModelsTest, EveryModelLoadsWithTheNamedPartsViewsLookFor) {
  int shadows = 0;
  for (const auto& model : Models()) {
    SCOPED_TRACE(std::string(model.path));
    SceneObject& root = FactoryModels::Place(store_, model.path, parent_);
    for (const auto& part : model.parts) EXPECT_NE(root.Find(part), nullptr) << part;
    std::vector<Platform::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    EXPECT_FALSE(renderers.empty());
    for (const auto* renderer : renderers) {
      const auto& material = *renderer->SharedMaterial();
      // Checked in both directions: a material named "shade" must be marked as a shadow, and a
      // material with another name must not be.
      EXPECT_EQ(material.IsShadow(), material.Name() == "shade") << material.Name();
      if (!material.IsShadow()) continue;
      EXPECT_TRUE(material.Transparent());
      ++shadows;
    }
  }
  // Guards the loop above, which would pass without testing any shadow if no material were either
  // marked or named as one.
  EXPECT_GE(shadows, 8);
}

// Where everything below an object stands, as one list.
std::vector<glm::vec3> Pose(const SceneObject& root) {
  // Goes depth first: each child adds its position, scale and angles, then those of its
  // descendants. Values are local and the root's own are left out, so a move of the root alone
  // does not show. Two lists compare entry by entry as long as the hierarchy is the same for both.
  std::vector<glm::vec3> pose;
  for (const auto& child : root.Children()) {
    const auto& t = child->GetTransform();
    pose.push_back(t.LocalPosition());
    pose.push_back(t.LocalScale());
    pose.push_back(t.LocalEulerAngles());
    const auto below = Pose(*child);
    pose.insert(pose.end(), below.begin(), below.end());
  }
  return pose;
}

// Every stage's production machine, the lift's head and the warehouse: each works through its
// own animator (idle until "on", faster with a "speed" above 1) on parts it has, and keeps to the
// triangles a software-drawn frame can afford.
TEST_F(FactoryModelsTest, EveryMachineWorksThroughItsAnimatorWithinItsTriangleBudget) {
  // A set, because stages without a machine of their own all give the same default path, which
  // needs to run only once.
  std::set<std::string> machines = {std::string(FactoryModels::TransportMachine),
                                    std::string(FactoryModels::WarehouseMachine)};
  for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_DATA_DIR) / "GameData/Stages"))
    if (entry.path().stem() != "StageDataAsset")
      machines.insert(FactoryModels::ProductionMachineFor(store_, entry.path().stem().string()));
  // The lift's and the warehouse's paths are in the set from the start, so more than four leaves
  // at least three different production machines among the stages.
  EXPECT_GT(machines.size(), 4u) << "the stages have machines of their own";
  for (const auto& path : machines) {
    SCOPED_TRACE(path);
    // Capturing starts before the model is placed, so the check at the end covers warnings from
    // loading as well as from the animator.
    Platform::LogCapture log(true);
    SceneObject& root = FactoryModels::Place(store_, path, parent_);
    std::vector<Platform::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    std::size_t triangles = 0;
    // Three indices make one triangle, so 36 count as 12. A mesh shared by two renderers counts
    // twice, as it is drawn twice.
    for (const auto* renderer : renderers) triangles += renderer->GetMesh()->Triangles().size() / 3;
    EXPECT_LT(triangles, 3000u);

    SceneObject& content = *root.Find("content");
    auto* animator = content.GetComponent<Platform::Animator>();
    ASSERT_NE(animator, nullptr);
    // Parameters take effect as the world's frames run, so a frame comes before each look at the
    // state.
    world_.Frame(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("idle"));
    animator->SetBool("on", true);
    world_.Frame(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("work"));
    // Taken when the animator is already in "work", so a difference afterwards comes from the
    // working motion and not from leaving "idle".
    const auto before = Pose(content);
    world_.Frame(0.3);
    EXPECT_NE(Pose(content), before) << "a working machine moves";
    animator->SetFloat("speed", 2.0f);
    world_.Frame(0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("speedup"));
    EXPECT_EQ(log.Messages(Platform::LogLevel::Warning), std::vector<std::string>{});
    // All the machines are placed in one scene, so this one is switched off before the frames of
    // the next are run.
    root.SetActive(false);
  }
}

TEST_F(FactoryModelsTest, EveryStageLookHasAProductWithItsThreeForms) {
  // Stages may share a look, and the set has each look's product placed once.
  std::set<std::string> looks;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_DATA_DIR) / "GameData/Stages"))
    if (entry.path().stem() != "StageDataAsset") looks.insert(ReadJson(entry.path())["visualSettingsId"]);
  // Without any look the loop below would pass without testing anything.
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
  // Two files lead to each picture: the list gives an outfit's path without its extension, and the
  // "texture" field of that outfit's file is turned into the PNG's path by OutfitTexture.
  for (const auto& path : list["data"]) {
    const std::string texture =
        ReadJson(fs::path(VELMORA_DATA_DIR) / (path.get<std::string>() + ".json"))["texture"];
    SCOPED_TRACE(texture);
    const auto picture = Platform::Texture2D::LoadPng(
        (fs::path(VELMORA_DATA_DIR) / (FactoryModels::OutfitTexture(texture) + ".png")).string());
    EXPECT_GT(picture->Width(), 0);
  }
}

TEST_F(FactoryModelsTest, AMissingModelIsAnErrorAndAStageWithoutAMachineOfItsOwnHasTheDefault) {
  // Place is strict about its path, while ProductionMachineFor gives the shared machine for an
  // unknown or empty stage id. A stage may therefore go without its own machine, but a mistyped
  // model path does not pass unnoticed.
  EXPECT_THROW(FactoryModels::Place(store_, "Models/no_such_model", parent_), Platform::KeyNotFoundException);
  EXPECT_EQ(FactoryModels::ProductionMachineFor(store_, "no_such_stage"), FactoryModels::ProductionMachine);
  EXPECT_EQ(FactoryModels::ProductionMachineFor(store_, ""), FactoryModels::ProductionMachine);
}

}  // namespace
}  // namespace Velmora::Grillhaus

/*
 * Checks copies of the production, transport and warehouse line templates, built from an asset
 * store opened on the test data directory. A test instantiates a template under `floor_`,
 * activates the copy and follows its component pointers to see whether they lead into that copy.
 * The production tests go further: one places products through `Init`, the other steps `world_`
 * frame by frame and reads the machine's animator state after each play call.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/Animators/AnimatorSynchronizer.h"
#include "FactoryScene/LineModels/LineModelTemplates.h"
#include "FactoryScene/LineModels/ProductionLineModel.h"
#include "FactoryScene/LineModels/TransportLineModel.h"
#include "FactoryScene/LineModels/WarehouseLineModel.h"
#include "FactoryScene/Machines/FactoryMachineSkillButton.h"
#include "FactoryScene/Models/FactoryModels.h"
#include "FactoryScene/Products/PackingAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Nodes/BaseNode.h"

namespace Velmora::Grillhaus {
namespace {

using Platform::SceneObject;

class LineModelTemplatesTest : public ::testing::Test {
 protected:
  Platform::AssetStore store_{VELMORA_DATA_DIR};
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Templates");
  // Members are initialised in declaration order, so the world must come before the scene, and the
  // scene before the two objects bound here as references.
  SceneObject& templates_ = *scene_->CreateObject("templates");
  SceneObject& floor_ = *scene_->CreateObject("floor");
};

TEST_F(LineModelTemplatesTest, AFloorCopyIsWiredToItsOwnPartsAndCarriesProducts) {
  SceneObject& original =
      LineModelTemplates::Production(store_, templates_, FactoryModels::ProductionMachine);
  SceneObject& product = ProductModelContent::MakeTemplate(store_, "visual_map1", templates_);
  auto copy = world_.Instantiate(original, &floor_);
  copy->SetActive(true);
  auto* line = copy->GetComponent<Production::ProductionLineModel>();
  ASSERT_NE(line, nullptr);
  // A pointer still aimed at the template would also be non-null, so only the parent check shows
  // that the copy was wired to its own parts.
  EXPECT_TRUE(line->content->IsChildOf(*copy));
  EXPECT_TRUE(line->ManagerSkillButton->GameObject().IsChildOf(*copy));
  EXPECT_TRUE(line->PlacingAnimator->Animators[2]->GameObject().IsChildOf(*copy));
  EXPECT_TRUE(line->AnimatorCloner->animatorToClone->GameObject().IsChildOf(*copy));

  // The product path runs right to left, each key point more than a group's length from the last.
  const auto path = line->GetWorkerPath();
  ASSERT_EQ(path.size(), 5u);
  const ProductModelGroupSettings group;
  for (std::size_t i = 1; i < path.size(); ++i) {
    EXPECT_LT(path[i].x, path[i - 1].x) << i;
    EXPECT_GT(glm::length(path[i] - path[i - 1]), group.numOfRow * group.rowInterval) << i;
  }

  // The factory must be set before `Init`, which places the products counted below.
  line->productModelFactory =
      std::make_shared<ProductModelContent::Factory>(world_, [&] { return &product; });
  auto node = std::make_shared<Mintwell::BaseNode>();
  node->SetNodeID("WorkerComposite_01");
  node->SetLevel(1);
  line->Init(node, 0);
  // Three placing animators and one conveyor give 3 + 1 = 4 products, with the conveyor's last, at
  // index 3.
  ASSERT_EQ(line->PlacedProducts().size(), 4u);
  for (auto* placed : line->PlacedProducts()) ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(line->PlacedProducts()[3]->contents[2]->ActiveSelf()) << "the conveyor's box is packed";
  EXPECT_EQ(line->AnimatorCloner->IdleCount(), line->AnimatorCloner->poolSize);
}

// The floor's machine works its clips while on, and its manager's fever plays them faster.
TEST_F(LineModelTemplatesTest, AFloorsMachineWorksWhileOnAndFasterInTheFever) {
  auto copy = world_.Instantiate(
      LineModelTemplates::Production(store_, templates_, FactoryModels::ProductionMachine), &floor_);
  copy->SetActive(true);
  auto* line = copy->GetComponent<Production::ProductionLineModel>();
  ASSERT_EQ(line->animators.size(), 3u);
  for (auto* animator : line->animators) EXPECT_TRUE(animator->GameObject().IsChildOf(*copy));
  Platform::Animator& machine = *line->animators[0];
  const auto state = [&] { return machine.GetCurrentAnimatorStateInfo().name; };
  line->PlayOnAnimation();
  world_.Frame(0.1);
  EXPECT_EQ(state(), "work");
  line->PlayFeverAnimation();
  world_.Frame(0.1);
  EXPECT_EQ(state(), "speedup");
  // The state name alone does not show how fast the clip plays, so the parameter is read as well.
  EXPECT_FLOAT_EQ(machine.GetFloat("speed"), 2.0f);
  // The machine is still on when the fever ends, so it falls back to "work"; "idle" comes after
  // the off call.
  line->StopFeverAnimation();
  world_.Frame(0.1);
  EXPECT_EQ(state(), "work");
  line->PlayOffAnimation();
  world_.Frame(0.1);
  EXPECT_EQ(state(), "idle");
}

TEST_F(LineModelTemplatesTest, TheLiftAndWarehouseTemplatesBindTheirParts) {
  auto lift = world_.Instantiate(LineModelTemplates::Transport(store_, templates_), &floor_);
  lift->SetActive(true);
  auto* transport = lift->GetComponent<Transport::TransportLineModel>();
  ASSERT_NE(transport, nullptr);
  auto* packing = dynamic_cast<PackingAnimator*>(transport->PackerAnimator->animatorToClone);
  ASSERT_NE(packing, nullptr);
  EXPECT_NE(packing->PathMove(), nullptr);
  EXPECT_NE(packing->EventTrigger(), nullptr);
  // The packing path repeats its last point, so four entries stand for three points in the
  // template.
  EXPECT_EQ(transport->GetPackingPath().size(), 4u);

  auto depot = world_.Instantiate(LineModelTemplates::Warehouse(store_, templates_), &floor_);
  depot->SetActive(true);
  auto* warehouse = depot->GetComponent<Warehouse::WarehouseLineModel>();
  ASSERT_NE(warehouse, nullptr);
  const auto lane0 = warehouse->GetWorkerPath(0);
  const auto lane1 = warehouse->GetWorkerPath(1);
  ASSERT_EQ(lane1.size(), 2u);
  // The random spread moves a start by at most 0.1 in x, so two draws from one lane could never be
  // more than 0.3 apart.
  EXPECT_GT(glm::length(lane1[0] - lane0[0]), 0.3f) << "each cart has a lane of its own";
}

}  // namespace
}  // namespace Velmora::Grillhaus

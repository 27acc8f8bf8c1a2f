// A floor worker of the shipped first stage through a whole cycle, its products following it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../FactoryModel.h"
#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Products/ProductAnimator.h"
#include "ProductTestSupport.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"

namespace Velmora::Grillhaus::Testing {
namespace {

class ProductCycleTest : public FactoryModelTest {};

TEST_F(ProductCycleTest, TheProductsFollowAWorkerThroughItsCycle) {
  Get<NodeFactoryCollection>()->SetActiveFactoryId("stage1");
  auto floor = std::dynamic_pointer_cast<CompositeNode>(Factory()["WorkerComposite_01"]);
  ASSERT_NE(floor, nullptr);
  auto worker = std::dynamic_pointer_cast<ProductionWorkerNode>(floor->Children().front());
  ASSERT_NE(worker, nullptr);
  worker->SetLocked(false);  // as the driver sets the first floor's first worker

  ProductScene scene;
  Velmora::Platform::SceneObject& belt = *scene.Scene().CreateObject("belt");
  auto& cloner = belt.AddComponent<AnimatorCloner>();
  cloner.animatorToClone = &belt.CreateChild("box")->AddComponent<Probe>();
  cloner.Setup();
  struct Line : RecordingLine {
    AnimatorCloner* packing = nullptr;
    AnimatorCloner* GetPackingCloner() const override { return packing; }
  } line;
  line.packing = &cloner;
  auto& group = scene.Animator<ProductAnimator>(3);
  group.ProductionLine = &line;
  group.Setup(worker, ProductModelGroupSettings{}, ProductScene::KeyPoints());

  // Without a manager a tap runs one cycle, from the rest on the way to the input round to it.
  float most = 0.0f;
  bool sawRaw = false;
  bool sawFinished = false;
  floor->Step(20);  // the floor gathers its unlocked workers on its first step
  floor->SetActive(true);
  for (int step = 0; step < 3000; ++step) {
    floor->Step(20);
    group.Interp(worker->TotalProgress());
    most = std::max(most, cloner.TimeToAdd());
    for (const auto* product : group.Products()) {
      if (worker->State() == WorkerState::MovingToInput && Shown(*product) == 0) sawRaw = true;
      if (worker->State() == WorkerState::MovingToOutput && Shown(*product) == 1) sawFinished = true;
    }
  }
  EXPECT_TRUE(sawRaw) << "raw goods are placed on the way in";
  EXPECT_TRUE(sawFinished) << "finished goods leave the machine";
  // The first update sees the worker on its way to the input: a sending before it ends.
  const std::vector<std::string> cycle{"sending off", "receiving on", "receiving off", "sending on",
                                       "sending off"};
  EXPECT_EQ(line.calls, cycle);
  EXPECT_FALSE(floor->Active()) << "the tap's cycle is over";
  EXPECT_GT(most, 0.0f) << "sending asks the conveyor for the unloading time";
  EXPECT_TRUE(std::isfinite(group.GetTransform().Position().x));
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing

// The camera over the driver on the shipped content set: a tap found by a ray from a screen
// point reaches the stage's line, and the mixer follows the floor in view and its manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FactoryModel.h"
#include "CameraRig.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/Manager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Prestige/PrestigeController.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus {
namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;

// Only what the tap and the managers reach.
class TapView final : public IFactorySceneView {
 public:
  // The tests read only the machine clicks, so the other view calls are empty.
  void UpdateLines(const SimFrameStats&) override {}
  void ReloadProductionLine(const BaseNode&, int32_t, bool) override {}
  void ReloadWarehouseAndTransport() override {}
  void UpdateSkillState(const BaseNode&) override {}
  // Keeping the node id of each call shows both which line a tap reached and how often.
  void PlayOnAnimation(const BaseNode& node) override { tapped.push_back(node.NodeID()); }
  void ApplyManager(const BaseNode&, const std::string&) override {}
  void SetupFloors(int32_t, int32_t) override {}
  void ExpandFloors(int32_t) override {}
  void TriggerTruckLeaveAnimation() override {}
  void ResetDragBounds() override {}
  void ShowCashReceived(const std::string&, const std::string&) override {}
  void ShowCurtain(bool) override {}
  void SetLoadingProgress(float, float, float) override {}
  Velmora::Platform::Task<void> LoadMainSceneAsync() override { co_return; }

  std::vector<std::string> tapped;
};

// Puts the driver and a camera rig over one factory model, so a skill started through the driver
// is what the camera finds in the line under its view.
class CameraOnFactoryTest : public Testing::FactoryModelTest {
 protected:
  // The base fixture comes first because the driver and the node collection are taken from it.
  // Init moves the rig, so it has to run before a test reads the eye's position.
  void SetUp() override {
    FactoryModelTest::SetUp();
    driver_ = MakeInGameController(view_);
    driver_->Initialize();
    rig_ = std::make_unique<Testing::CameraRig>(Get<NodeFactoryCollection>());
    rig_->controller->Init(rig_->origin->GetTransform());
  }
  void TearDown() override {
    // Taken down in reverse order: the rig, which was given the nodes, goes before the driver and
    // the base fixture's model.
    rig_.reset();
    driver_->Dispose();
    driver_.reset();
    FactoryModelTest::TearDown();
  }

  std::shared_ptr<TapView> view_ = std::make_shared<TapView>();
  std::shared_ptr<InGameController> driver_;
  std::unique_ptr<Testing::CameraRig> rig_;
};

TEST_F(CameraOnFactoryTest, ATapOnAMachineFoundByARayFromAScreenPointReachesItsLine) {
  // The first floor's machine, as its view places it: a collider whose clicks go to the driver.
  const auto& eye = rig_->camera->GetTransform();
  // On the eye's own axis, so the machine sits in the middle of the view.
  const glm::vec3 at = eye.Position() + eye.Forward() * 12.0f;
  auto machine = rig_->scene->CreateObject("WorkerComposite_01");
  machine->GetTransform().SetPosition(at);
  machine->AddComponent<Velmora::Platform::BoxCollider>();
  auto clicks =
      machine->AddComponent<Velmora::Platform::PointerClickTrigger>().OnPointerClickAsObservable().Subscribe(
          [&](const auto&) { driver_->HandleOnClickMachine(Factory()["WorkerComposite_01"]); });

  auto& input = rig_->world.Service<Velmora::Platform::InputSystem>();
  const glm::vec3 screen = rig_->camera->WorldToScreenPoint(at);
  // Down and up at one point make a tap. A few pixels off the centre still lie on the collider, so
  // the ray has to go through the finger's point.
  input.PointerDown(0, {screen.x + 3, screen.y - 2});
  input.PointerUp(0, {screen.x + 3, screen.y - 2});
  EXPECT_EQ(view_->tapped, std::vector<std::string>{"WorkerComposite_01"});

  // Far off the machine nothing is clicked.
  input.PointerDown(0, {screen.x + 400, screen.y});
  input.PointerUp(0, {screen.x + 400, screen.y});
  // The first tap's entry is still in the list, so a size of 1 means this tap added none.
  EXPECT_EQ(view_->tapped.size(), 1u);
}

TEST_F(CameraOnFactoryTest, TheMixerHearsTheFloorInViewAndItsManagersSkill) {
  auto managers = std::make_shared<ManagerController>(Ops().managers, Ops().events);
  managers->Initialize();
  const std::string line = "WorkerComposite_01";
  // Twice the price, so hiring cannot fail for want of cash.
  SetWallet(Factory().Stage()->Currency(), managers->GetManagerHireCost(line) * BigInteger(2));
  ASSERT_FALSE(managers->HireNewManagerForNode(line).empty());
  // The cast gives null both for a line with no manager and for another manager type, and the next
  // check stops on either.
  auto manager = std::dynamic_pointer_cast<Manager>(Factory()[line]->ActiveManager());
  ASSERT_NE(manager, nullptr);

  Velmora::Platform::LogCapture log;
  // Sets zoom and place in the rig's own space, runs one frame and returns the snapshot chosen
  // there. The pan lasts zero seconds because no tween is stepped here.
  auto heard = [&](float zoom, glm::vec3 at) {
    rig_->controller->SetZoomFactor(zoom);
    rig_->controller->PanCamera(at, 0.0f, Velmora::Platform::Ease::Linear);
    // Back to the wide view's snapshot first, so a machine or small-world result was chosen by
    // this frame and not left over from the call before.
    rig_->mixer->TransitionToSnapshots({rig_->mixer->FindSnapshot(Deejay::BGM_SNAPSHOT)}, {1.0f}, 0.0f);
    rig_->world.Frame(0.02);
    return rig_->Snapshot();
  };
  EXPECT_EQ(heard(0.49f, {0, -5, 0}), Deejay::MACHINE_SNAPSHOT) << "a manager without a running skill";
  // The cases below need the skill running, hence the hard check. The second of them repeats the
  // zoom and place just tried, so only the skill turns its result from machine to small-world.
  ASSERT_TRUE(driver_->TriggerManagerActiveAbilities(line));
  ASSERT_TRUE(manager->ActiveEffectIsRunning());

  // The floor includes its lower edge but not its upper one: z -2 and 0.99 give small-world, while
  // z 1 already belongs to the elevator and -2.1 to the floor below.
  struct Case {
    float zoom;
    glm::vec3 at;
    const char* snapshot;
  };
  // Floor 1 spans z from 1 down to -2; above it the elevator (x below 1.5) and the cart.
  const Case cases[] = {
      {0.5f, {0, -5, 0}, Deejay::BGM_SNAPSHOT},          {0.49f, {0, -5, 0}, Deejay::SMALL_WORLD_SNAPSHOT},
      {0.0f, {0, -5, -2}, Deejay::SMALL_WORLD_SNAPSHOT}, {0.0f, {0, -5, 0.99f}, Deejay::SMALL_WORLD_SNAPSHOT},
      {0.0f, {0, -5, -2.1f}, Deejay::MACHINE_SNAPSHOT},  {0.0f, {0, -5, 1}, Deejay::MACHINE_SNAPSHOT},
      {0.0f, {2, -5, 2}, Deejay::MACHINE_SNAPSHOT},      {0.0f, {0, -5, -29}, Deejay::MACHINE_SNAPSHOT},
  };
  // The skill was triggered for floor 1's line alone, so the elevator, the cart and the lower
  // floors answer with the machine snapshot.
  for (const Case& c : cases)
    EXPECT_EQ(heard(c.zoom, c.at), c.snapshot) << "zoom " << c.zoom << " z " << c.at.z << " x " << c.at.x;
  EXPECT_TRUE(log.Messages(Velmora::Platform::LogLevel::Error).empty()) << "every place in view has its node";
}

}  // namespace
}  // namespace Velmora::Grillhaus

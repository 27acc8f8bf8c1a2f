// The factory's lines on the shipped first stage, set up by the in-game driver and drawn on the
// machine's GL in a hidden window; one picture per kind of line, compared with a stored one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../../Platform/Window/Screenshot.h"
#include "../FactoryModel.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Lines/ProductionStateController.h"
#include "FactoryScene/Lines/TransportStateController.h"
#include "FactoryScene/Lines/WarehouseStateController.h"
#include "FactoryScene/LinesView/FactoryLines.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Util/RandomUtil.h"
#include "Platform/Window/Window.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus {
namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::SceneObject;

// The driver's view with only the lines half: everything else is left undone.
class LinesOnlyView final : public IFactorySceneView {
 public:
  explicit LinesOnlyView(FactoryLinesView& lines) : lines_(lines) {}
  void InitLines() override { lines_.InitLines(); }
  void UpdateLines(const SimFrameStats& stats) override { lines_.UpdateLines(stats); }
  void ReloadProductionLine(const BaseNode& node, int32_t index, bool unlock) override {
    lines_.ReloadProductionLine(node, index, unlock);
  }
  void ReloadWarehouseAndTransport() override { lines_.ReloadWarehouseAndTransport(); }
  void UpdateSkillState(const BaseNode& node) override { lines_.UpdateSkillState(node); }
  void PlayOnAnimation(const BaseNode& node) override { lines_.PlayOnAnimation(node); }
  void ApplyManager(const BaseNode& node, const std::string& figure) override {
    lines_.ApplyManager(node, figure);
  }
  void SetupFloors(int32_t slots, int32_t shown) override { lines_.SetupFloors(slots, shown); }
  void ExpandFloors(int32_t shown) override { lines_.ExpandFloors(shown); }
  void TriggerTruckLeaveAnimation() override { lines_.TriggerTruckLeaveAnimation(); }
  void ResetDragBounds() override { lines_.ResetDragBounds(); }
  void ShowCashReceived(const std::string&, const std::string&) override {}
  void ShowCurtain(bool) override {}
  void SetLoadingProgress(float, float, float) override {}
  Velmora::Platform::Task<void> LoadMainSceneAsync() override { co_return; }

 private:
  FactoryLinesView& lines_;
};

class LinesScreenshotTest : public Testing::FactoryModelTest {
 public:
  static constexpr int Width = 320;
  static constexpr int Height = 240;

 protected:
  void SetUp() override {
    FactoryModelTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window_ =
        Velmora::Platform::Window::TryOpen(Velmora::Platform::WindowOptions::Hidden(Width, Height), error);
    ASSERT_NE(window_, nullptr) << error;
    world_.SetScreen({Width, Height});
    // The products' turns and the carts' lanes are drawn at random: the same draws every run.
    Velmora::Platform::RandomUtil::instance().publicRandGen =
        std::make_unique<Velmora::Platform::RandomGenerator>(11);

    FactoryLines::Services services;
    services.dataManager = Get<DataManager>();
    services.nodeFactories = Get<NodeFactoryCollection>();
    services.inventoryManager = Get<InventoryManager>();
    services.currentLook = [] { return std::string("visual_map1"); };
    auto data = Get<DataManager>();
    auto inventory = Get<InventoryManager>();
    services.injectMachine = [data, inventory](FactoryMachine& machine) {
      machine.Inject({}, nullptr, data, inventory);
    };
    root_ = scene_->CreateObject("Factory").get();
    lines_ = std::make_unique<FactoryLines>(world_, store_, *root_, services);
    view_ = std::make_shared<LinesOnlyView>(lines_->View());
    driver_ = MakeInGameController(view_);
    driver_->Initialize();
    world_.Frame(0.02);

    renderer_ = std::make_unique<Velmora::Platform::GlRenderer>();
    scenes_ = std::make_unique<Velmora::Platform::SceneRenderer>(*renderer_);
    scenes_->SetBackgroundColor({0.55f, 0.75f, 0.9f, 1.0f});
  }
  void TearDown() override {
    if (driver_) driver_->Dispose();
    driver_.reset();
    scenes_.reset();
    renderer_.reset();
    FactoryModelTest::TearDown();
  }

  std::vector<std::uint8_t> DrawFrom(glm::vec3 position, glm::vec3 lookAt, float fieldOfView = 40) {
    auto object = scene_->CreateObject("Camera");
    object->SetTag(Velmora::Platform::Camera::MainCameraTag);
    object->GetTransform().SetPosition(position);
    object->GetTransform().LookAt(lookAt);
    object->AddComponent<Velmora::Platform::Camera>().SetFieldOfView(fieldOfView);
    scenes_->Render(world_);
    return renderer_->ReadPixels();
  }

  Velmora::Platform::AssetStore store_{VELMORA_DATA_DIR};
  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  std::unique_ptr<Velmora::Platform::Window> window_;
  SceneObject* root_ = nullptr;
  std::unique_ptr<FactoryLines> lines_;
  std::shared_ptr<LinesOnlyView> view_;
  std::shared_ptr<InGameController> driver_;
  std::unique_ptr<Velmora::Platform::GlRenderer> renderer_;
  std::unique_ptr<Velmora::Platform::SceneRenderer> scenes_;
};

TEST_F(LinesScreenshotTest, AProductionFloor) {
  if (HasFatalFailure()) return;
  const auto pixels = DrawFrom({0, 3.4f, -8.5f}, {0, 2.6f, 0});
  EXPECT_TRUE(Velmora::Platform::MatchesScreenshot("production_floor", Width, Height, pixels));
}

TEST_F(LinesScreenshotTest, TheLiftAndItsShaft) {
  if (HasFatalFailure()) return;
  const auto pixels = DrawFrom({FactoryLines::LiftX - 1.5f, 4.0f, -9.0f}, {FactoryLines::LiftX, 3.0f, 0});
  EXPECT_TRUE(Velmora::Platform::MatchesScreenshot("lift", Width, Height, pixels));
}

TEST_F(LinesScreenshotTest, TheWarehouseAndItsCarts) {
  if (HasFatalFailure()) return;
  const auto pixels = DrawFrom({1.5f, 2.5f, -8.0f}, {1.5f, 0.8f, 0});
  EXPECT_TRUE(Velmora::Platform::MatchesScreenshot("warehouse", Width, Height, pixels));
}

}  // namespace
}  // namespace Velmora::Grillhaus

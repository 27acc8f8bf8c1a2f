#pragma once
// The whole model with the in-game driver started on the saved stage, as the main scene has it
// when its screens start: the active factory chosen and its simulation running.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../FactoryScene/FactoryModel.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus::Testing {

// The factory's scene objects, reduced to what a screen test reads: the driver's toasts.
class QuietFactoryView final : public IFactorySceneView {
 public:
  void UpdateLines(const SimFrameStats&) override {}
  void ReloadProductionLine(const BaseNode&, int32_t, bool) override {}
  void ReloadWarehouseAndTransport() override {}
  void UpdateSkillState(const BaseNode&) override {}
  void PlayOnAnimation(const BaseNode&) override {}
  void ApplyManager(const BaseNode&, const std::string&) override {}
  void SetupFloors(int32_t, int32_t) override {}
  void ExpandFloors(int32_t) override {}
  void TriggerTruckLeaveAnimation() override {}
  void ResetDragBounds() override {}
  void ShowCashReceived(const std::string&, const std::string&) override {}
  void ShowToast(const std::string& text) override { toasts.push_back(text); }
  void RefreshGamePlayPanel() override {}
  void ShowManagerPanel(const std::string&) override {}
  void FlySuperCashReward(const std::string&, const BigInteger&, std::function<void()> landed) override {
    landed();
  }
  void ScheduleBarrierCompleteNotification(const DateTime&) override {}
  void ShowCurtain(bool) override {}
  void SetLoadingProgress(float, float, float) override {}
  Velmora::Platform::Task<void> LoadMainSceneAsync() override { co_return; }

  std::vector<std::string> toasts;
};

class MainSceneModelTest : public FactoryModelTest {
 protected:
  void SetUp() override {
    FactoryModelTest::SetUp();
    driver_ = std::make_shared<InGameController>(
        Get<NodeFactoryCollection>(), Get<SimulationController>(), Get<DataManager>(),
        Get<InventoryManager>(), Get<GameSave::PlayerSaveDataManager>(), Get<NodeBarrierController>(),
        Get<StageContainerController>(), Get<AnalyticsEventController>(), Get<GameTimeManager>(),
        std::make_shared<KeyText>(), factoryView_);
    driver_->Initialize();
  }
  void TearDown() override {
    driver_->Dispose();
    driver_.reset();
    FactoryModelTest::TearDown();
  }

  std::shared_ptr<QuietFactoryView> factoryView_ = std::make_shared<QuietFactoryView>();
  std::shared_ptr<InGameController> driver_;
};

}  // namespace Velmora::Grillhaus::Testing

#pragma once
// The whole model with the in-game driver started on the saved stage, as the main scene has it
// when its screens start: the active factory chosen and its simulation running.
#include <memory>
#include <string>

#include "../FactoryScene/FactoryModel.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "Simulation/Barriers/NodeBarrierController.h"

namespace Velmora::Grillhaus::Testing {

// The factory's scene objects, reduced to nothing: screen tests read the screens.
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
  void ShowCurtain(bool) override {}
  void SetLoadingProgress(float, float, float) override {}
  Velmora::Platform::Task<void> LoadMainSceneAsync() override { co_return; }
};

class MainSceneModelTest : public FactoryModelTest {
 protected:
  void SetUp() override {
    FactoryModelTest::SetUp();
    driver_ = MakeInGameController(factoryView_);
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

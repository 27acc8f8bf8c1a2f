#pragma once
// What the driver asks of the scene objects that show the factory: the three lines' views,
// the floor stack and the truck, the camera's bounds, the payout effect and the stage-change
// curtain. The screens around the factory follow the operations' events instead. The window
// binds the scene's objects; headless runs bind a recorder.
#include <cstdint>
#include <string>

#include "Platform/Tasks/Task.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Mintwell {
class BaseNode;
}

namespace Velmora::Grillhaus {

class IFactorySceneView {
 public:
  virtual ~IFactorySceneView() = default;

  // Lines: built once at set-up, after the driver has set which workers run; then every frame,
  // after a level-up, and a manager's figure and skill button.
  virtual void InitLines() {}
  virtual void UpdateLines(const Mintwell::SimFrameStats& stats) = 0;
  virtual void ReloadProductionLine(const Mintwell::BaseNode& node, int32_t index, bool unlock) = 0;
  virtual void ReloadWarehouseAndTransport() = 0;
  virtual void UpdateSkillState(const Mintwell::BaseNode& node) = 0;
  virtual void PlayOnAnimation(const Mintwell::BaseNode& node) = 0;
  // An empty figure name removes the figure.
  virtual void ApplyManager(const Mintwell::BaseNode& node, const std::string& figure) = 0;

  // Floor stack, truck and camera.
  virtual void SetupFloors(int32_t slots, int32_t shownFloors) = 0;
  virtual void ExpandFloors(int32_t shownFloors) = 0;
  virtual void TriggerTruckLeaveAnimation() = 0;
  virtual void ResetDragBounds() = 0;

  // The floating amount of a payout at the warehouse.
  virtual void ShowCashReceived(const std::string& currency, const std::string& text) = 0;
  // The effects over a machine when its node levels up and when its manager's skill is set off.
  virtual void PlayLevelUpEffect(const Mintwell::BaseNode& /*node*/) {}
  virtual void PlaySkillEffect(const Mintwell::BaseNode& /*node*/) {}

  // Loading curtain of a stage change.
  virtual void ShowCurtain(bool show) = 0;
  virtual void SetLoadingProgress(float from, float to, float seconds) = 0;
  // Loads the main scene again, even though it is the current one: a new driver starts.
  virtual Velmora::Platform::Task<void> LoadMainSceneAsync() = 0;
};

}  // namespace Velmora::Grillhaus

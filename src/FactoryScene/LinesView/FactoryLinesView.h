#pragma once
// The line, floor and truck half of what the driver asks of the factory scene: the three line
// controllers and the floor stack. The main scene's view hands these calls on to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Platform {
class Transform;
}

namespace Velmora::Mintwell {
class BaseNode;
}

namespace Velmora::Grillhaus {

class FactoryMachine;
class SceneBuilder;
namespace Production {
class ProductionStateController;
}
namespace Transport {
class TransportStateController;
}
namespace Warehouse {
class WarehouseStateController;
}

class FactoryLinesView {
 public:
  // Where the lines stand: floor 0 and floor 1 (the step between floors), the elevator's top
  // and the warehouse.
  struct Anchors {
    const Velmora::Platform::Transform* productionLineStartPoint = nullptr;
    const Velmora::Platform::Transform* productionLineOffsetPoint = nullptr;
    const Velmora::Platform::Transform* transportLinePoint = nullptr;
    const Velmora::Platform::Transform* warehouseLinePoint = nullptr;
  };

  FactoryLinesView(std::shared_ptr<Production::ProductionStateController> production,
                   std::shared_ptr<Transport::TransportStateController> transport,
                   std::shared_ptr<Warehouse::WarehouseStateController> warehouse, SceneBuilder& sceneBuilder,
                   Anchors anchors, std::function<void()> resetDragBounds = {});

  // Builds the three lines from the active stage; once per scene, after the driver has set
  // which workers run.
  void InitLines();

  void UpdateLines(const Mintwell::SimFrameStats& stats);
  void ReloadProductionLine(const Mintwell::BaseNode& node, int32_t index, bool unlock);
  void ReloadWarehouseAndTransport();
  void UpdateSkillState(const Mintwell::BaseNode& node);
  void PlayOnAnimation(const Mintwell::BaseNode& node);
  // An empty figure name removes the figure.
  void ApplyManager(const Mintwell::BaseNode& node, const std::string& figure);

  void SetupFloors(int32_t slots, int32_t shownFloors);
  void ExpandFloors(int32_t shownFloors);
  void TriggerTruckLeaveAnimation();
  void ResetDragBounds();

  // The machine that shows a node of any line, or none.
  FactoryMachine* GetModel(const Mintwell::BaseNode& node) const;

  Production::ProductionStateController& Production() const { return *production_; }
  Transport::TransportStateController& Transport() const { return *transport_; }
  Warehouse::WarehouseStateController& Warehouse() const { return *warehouse_; }

 private:
  std::shared_ptr<Production::ProductionStateController> production_;
  std::shared_ptr<Transport::TransportStateController> transport_;
  std::shared_ptr<Warehouse::WarehouseStateController> warehouse_;
  SceneBuilder& sceneBuilder_;
  Anchors anchors_;
  std::function<void()> resetDragBounds_;
};

}  // namespace Velmora::Grillhaus

#pragma once
// The factory scene's anchor points: where the camera rig stands, where the production lines
// start and step, and where the transport line, the warehouse and the truck are.
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class Transform;
}

namespace Velmora::Grillhaus {

class InGameSceneSettings : public Velmora::Platform::Component {
 public:
  Velmora::Platform::Transform* CameraOriginPoint = nullptr;
  Velmora::Platform::Transform* ProductionLineStartPoint = nullptr;
  Velmora::Platform::Transform* ProductionLineOffsetPoint = nullptr;
  Velmora::Platform::Transform* TransportLinePoint = nullptr;
  Velmora::Platform::Transform* WarehouseLinePoint = nullptr;
  Velmora::Platform::Transform* TruckPoint = nullptr;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override {
    visit(CameraOriginPoint, ProductionLineStartPoint, ProductionLineOffsetPoint, TransportLinePoint,
          WarehouseLinePoint, TruckPoint);
  }
};

}  // namespace Velmora::Grillhaus

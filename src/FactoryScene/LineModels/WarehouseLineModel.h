#pragma once
// The warehouse's machine: the depot at the bottom of the factory and the lanes its carts drive.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "App/Pools/ComponentFromTemplateFactory.h"
#include "FactoryScene/Machines/FactoryMachine.h"

namespace Velmora::Platform {
class AssetStore;
}

namespace Velmora::Grillhaus::Warehouse {

class WarehouseLineModel : public FactoryMachine {
 public:
  class Factory : public ComponentFromTemplateFactory<WarehouseLineModel> {
   public:
    using ComponentFromTemplateFactory::ComponentFromTemplateFactory;
  };

  Platform::Transform* startPoint = nullptr;
  Platform::Transform* offsetPoint = nullptr;
  Platform::Transform* endPoint = nullptr;
  // Up to this much random sideways spread at each end of a lane.
  float xRandomOffset = 0.1f;
  Platform::Transform* UpgradeUIAnchor = nullptr;
  Platform::Transform* SkillUIAnchor = nullptr;
  Platform::Transform* HUDAnchor = nullptr;

  // The lane of cart idx: from its start to its end, each lane one start-to-offset step further.
  std::vector<glm::vec3> GetWorkerPath(int idx) const;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

}  // namespace Velmora::Grillhaus::Warehouse

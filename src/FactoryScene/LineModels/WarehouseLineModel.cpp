#include "FactoryScene/LineModels/WarehouseLineModel.h"

#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::Grillhaus::Warehouse {

WarehouseLineModel::WarehouseLineModel(const WarehouseLineModel& other)
    : FactoryMachine(other),
      startPoint(other.startPoint),
      offsetPoint(other.offsetPoint),
      endPoint(other.endPoint),
      xRandomOffset(other.xRandomOffset),
      UpgradeUIAnchor(other.UpgradeUIAnchor),
      SkillUIAnchor(other.SkillUIAnchor),
      HUDAnchor(other.HUDAnchor) {}

void WarehouseLineModel::OnCloned(const Platform::CloneMap& map) {
  FactoryMachine::OnCloned(map);
  startPoint = map.Map(startPoint);
  offsetPoint = map.Map(offsetPoint);
  endPoint = map.Map(endPoint);
  UpgradeUIAnchor = map.Map(UpgradeUIAnchor);
  SkillUIAnchor = map.Map(SkillUIAnchor);
  HUDAnchor = map.Map(HUDAnchor);
}

std::vector<glm::vec3> WarehouseLineModel::GetWorkerPath(int idx) const {
  if (startPoint == nullptr || offsetPoint == nullptr || endPoint == nullptr) return {};
  const glm::vec3 step = startPoint->Position() - offsetPoint->Position();
  const float lane = static_cast<float>(idx);
  glm::vec3 from = startPoint->Position() - step * lane;
  from.x -= Platform::RandomUtil::value() * xRandomOffset;
  glm::vec3 to = endPoint->Position() - step * lane;
  to.x += Platform::RandomUtil::value() * xRandomOffset;
  return {from, to};
}

}  // namespace Velmora::Grillhaus::Warehouse

/*
 * Works out the straight two-point path of each cart lane from three scene points, with a random
 * shift along x at both ends.
 */
#include "FactoryScene/LineModels/WarehouseLineModel.h"

#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::Grillhaus::Warehouse {

void WarehouseLineModel::ForEachRef(const Platform::RefVisitor& visit) {
  FactoryMachine::ForEachRef(visit);
  visit(startPoint, offsetPoint, endPoint, UpgradeUIAnchor, SkillUIAnchor, HUDAnchor);
}

std::vector<glm::vec3> WarehouseLineModel::GetWorkerPath(int idx) const {
  if (startPoint == nullptr || offsetPoint == nullptr || endPoint == nullptr) return {};
  const glm::vec3 step = startPoint->Position() - offsetPoint->Position();
  const float lane = static_cast<float>(idx);
  // The step points from offset to start, so subtracting it moves towards the offset: start z 2,
  // offset z 3 and idx 2 give z 4.
  glm::vec3 from = startPoint->Position() - step * lane;
  from.x -= Platform::RandomUtil::value() * xRandomOffset;
  glm::vec3 to = endPoint->Position() - step * lane;
  to.x += Platform::RandomUtil::value() * xRandomOffset;
  return {from, to};
}

}  // namespace Velmora::Grillhaus::Warehouse

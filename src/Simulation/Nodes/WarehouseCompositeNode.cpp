/*
 * Treats the carts as one machine for activity, where a child that is not a worker counts as
 * unlocked.
 */
#include "Simulation/Nodes/WarehouseCompositeNode.h"

namespace Velmora::Mintwell {

bool WarehouseCompositeNode::Active() const {
  for (const auto& child : Children()) {
    const auto* cart = dynamic_cast<const WorkerNode*>(child.get());
    const bool locked = cart && cart->Locked();
    if (!locked && child->Active()) return true;
  }
  return false;
}

void WarehouseCompositeNode::SetActive(bool active) {
  for (const auto& child : Children()) child->SetActive(active);
}

// A child of another type gives a null entry, so positions match those of the children.
std::vector<std::shared_ptr<WarehouseWorkerNode>> WarehouseCompositeNode::Workers() const {
  std::vector<std::shared_ptr<WarehouseWorkerNode>> workers;
  workers.reserve(Children().size());
  for (const auto& child : Children())
    workers.push_back(std::dynamic_pointer_cast<WarehouseWorkerNode>(child));
  return workers;
}

}  // namespace Velmora::Mintwell

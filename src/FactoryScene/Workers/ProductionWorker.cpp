/*
 * Drives a group of products along the worker's path from the simulated worker's total progress.
 * Init takes the node and path, sets the animation up from the worker's time estimates and then
 * shows the current state. After that each node update turns the progress into one interpolation
 * value, or 0 for a worker that has to rest at the start. Without a product animator on the same
 * object the updates do nothing, though the three times are still read.
 */
#include "FactoryScene/Workers/ProductionWorker.h"

#include <cmath>

#include "FactoryScene/Products/ProductAnimator.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"

namespace Velmora::Grillhaus::Production {

namespace {

float Seconds(int64_t ms) {
  const float seconds = static_cast<float>(ms) / 1000.0f;
  return std::isfinite(seconds) ? seconds : 1.0f;
}

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

void ProductionWorker::Init(const std::shared_ptr<Mintwell::INode>& workerNode,
                            const std::vector<glm::vec3>& path) {
  BaseWorkerNodeAnimator::Init(workerNode, path);
  settings_ = Settings{};
  SetupAnimation();
  initialized_ = true;
  // Has to follow the flag above, since NodeUpdate returns until it is set. SetupAnimation places
  // the products by progress alone; this call adds the rules for idle and locked workers.
  if (node_) NodeUpdate(*node_);
}

void ProductionWorker::SetupAnimation() {
  productAnimator_ = GameObject().GetComponent<ProductAnimator>();
  const auto* worker = dynamic_cast<const Mintwell::ProductionWorkerNode*>(node_.get());
  if (worker == nullptr) return;
  moveTime_ = Seconds(worker->MovingTimeEstimate());
  loadingTime_ = Seconds(worker->LoadingTimeEstimate());
  unloadingTime_ = Seconds(worker->UnloadingTimeEstimate());
  if (productAnimator_ == nullptr) return;
  ProductModelGroupSettings settings;
  settings.rowInterval = 0.3f;
  settings.numOfRow = 3;
  // The cycle is split by time: 4 s of moving with 1 s of loading and 2 s of unloading gives
  // weights 4 and 3.
  settings.moveWeight = moveTime_;
  settings.processWeight = loadingTime_ + unloadingTime_;
  // The static cast relies on the dynamic cast above having proved the node's type.
  productAnimator_->Setup(std::static_pointer_cast<Mintwell::ProductionWorkerNode>(node_), settings, path_);
  productAnimator_->Interp(FiniteOrZero(worker->TotalProgress()));
}

void ProductionWorker::NodeUpdate(Mintwell::INode& node) {
  if (!initialized_ || productAnimator_ == nullptr) return;
  const auto* worker = dynamic_cast<const Mintwell::ProductionWorkerNode*>(&node);
  // A stopped worker at its start shows the start of the cycle; a locked one never moves.
  const bool moving =
      node.Active() || (worker != nullptr && (worker->State() != Mintwell::WorkerState::MovingToInput ||
                                              worker->DistanceTraveled() > 0));
  if (moving && worker != nullptr && !worker->Locked())
    productAnimator_->Interp(FiniteOrZero(worker->TotalProgress()));
  else
    productAnimator_->Interp(0);
}

void ProductionWorker::ForEachRef(const Velmora::Platform::RefVisitor& visit) { visit(HUDAnchor); }

}  // namespace Velmora::Grillhaus::Production

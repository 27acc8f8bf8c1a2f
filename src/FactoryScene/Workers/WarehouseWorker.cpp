/*
 * Places a cart on the straight lane between the first two path points and picks its facing, load
 * and animation from the simulated worker. Init casts the worker once, and every update reads it
 * afresh. The distance travelled is measured against the summed weights of the node's links, which
 * gives the position as a fraction of the lane. Without a worker or two path points an update
 * changes nothing.
 */
#include "FactoryScene/Workers/WarehouseWorker.h"

#include <algorithm>

#include "FactoryScene/Animators/ObjectStepAnimator.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Nodes/INodeLink.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Grillhaus::Warehouse {

using Mintwell::WorkerState;

void WarehouseWorker::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(animators, CapacityAnimator, HUDAnchor);
}

void WarehouseWorker::Init(const std::shared_ptr<Mintwell::INode>& workerNode,
                           const std::vector<glm::vec3>& path) {
  BaseWorkerNodeAnimator::Init(workerNode, path);
  // Has to be set before the update below, which returns without it.
  worker_ = dynamic_cast<const Mintwell::WorkerNode*>(workerNode.get());
  if (node_) NodeUpdate(*node_);
  settings_ = Settings{};
}

namespace {

float LinkWeights(const std::vector<Mintwell::NodeLinkPtr>& links) {
  float sum = 0;
  // Null links add nothing; a sum of 0 leaves the cart at the start of the lane.
  for (const auto& link : links)
    if (link) sum += link->Weight();
  return sum;
}

const char* TriggerOf(bool active, WorkerState state) {
  // Being inactive outranks the state, so a cart stopped halfway shows "idle".
  if (!active) return "idle";
  switch (state) {
    case WorkerState::MovingToInput:
      return "walk";
    case WorkerState::Receiving:
    case WorkerState::Sending:
      return "work";
    case WorkerState::MovingToOutput:
      return "move";
  }
  return "";
}

}  // namespace

void WarehouseWorker::NodeUpdate(Mintwell::INode& node) {
  if (worker_ == nullptr || path_.size() < 2) return;
  // Links weighing 2 and 6 make a lane of 8, so a distance of 2 puts the cart a quarter of the way
  // along.
  const float lane = LinkWeights(node.inputs()) + LinkWeights(node.outputs());
  // The negative distances of the way back keep the cart at the lane's start.
  const float along = lane > 0 ? std::clamp(worker_->DistanceTraveled() / lane, 0.0f, 1.0f) : 0.0f;
  cacheTransform_->SetPosition(path_[0] + (path_[1] - path_[0]) * along);
  // The load is all or nothing: any positive amount shows the full stack.
  const float loaded = worker_->OutputAmount(scratch_).Sign() > 0 ? 1.0f : 0.0f;
  const WorkerState state = worker_->State();
  // Facing and load change only while the cart moves; during Receiving and Sending it keeps those
  // of its last move.
  if (state == WorkerState::MovingToOutput || state == WorkerState::MovingToInput) {
    cacheTransform_->SetLocalEulerAngles(state == WorkerState::MovingToOutput ? glm::vec3(0, -180, 0)
                                                                              : glm::vec3(0));
    if (CapacityAnimator != nullptr) CapacityAnimator->Interp(loaded);
  }
  FireTrigger(animators, lastTrigger_, TriggerOf(node.Active(), state));
}

}  // namespace Velmora::Grillhaus::Warehouse

/*
 * Each step rebuilds the roster when a new loop is due, then moves the workers in roster order.
 * The first worker moves freely, and when its step takes it from sending back to walking to the
 * input, the next step rebuilds, so newly unlocked workers join between loops. Each follower must
 * pass MayStep against the worker one place ahead.
 */
#include "Simulation/Nodes/ProductionCompositeNode.h"

#include <algorithm>
#include <typeinfo>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Mintwell {

namespace {

// The float nearest 1/6: how far ahead the worker before must be.
constexpr float kSpacing = 0.16666667f;

// In the same state, a worker ahead at 0.50 holds back one at 0.40, as the gap is only 0.10; once
// it reaches 0.60 the follower may go. A worker ahead with less progress does not block.
bool MayStep(const ProductionWorkerNode& before, const ProductionWorkerNode& worker) {
  if (before.State() != worker.State()) return true;
  const float ahead = before.StateProgress();
  const float own = worker.StateProgress();
  return ahead - own >= kSpacing || ahead < own;
}

}  // namespace

bool ProductionCompositeNode::Active() const {
  return std::any_of(activeNodes_.begin(), activeNodes_.end(), [](const auto& w) { return w->Active(); });
}

void ProductionCompositeNode::SetActive(bool active) {
  for (const auto& worker : activeNodes_) worker->SetActive(active);
}

void ProductionCompositeNode::RebuildRoster() {
  activeNodes_.clear();
  for (const auto& child : Children()) {
    // The exact type is the common case and needs no hierarchy walk.
    auto worker = typeid(*child) == typeid(ProductionWorkerNode)
                      ? std::static_pointer_cast<ProductionWorkerNode>(child)
                      : std::dynamic_pointer_cast<ProductionWorkerNode>(child);
    if (!worker) {
      throw Velmora::Platform::InvalidCastException("Child '" + child->NodeID() + "' of production line '" +
                                                    NodeID() + "' is not a ProductionWorkerNode");
    }
    if (!worker->Locked()) activeNodes_.push_back(std::move(worker));
  }
}

void ProductionCompositeNode::Step(int64_t ms) {
  simTime_ += ms;
  if (newLoop_) {
    RebuildRoster();
    newLoop_ = false;
  }
  // Worker k - 1 has had its turn in this pass, so the gap is measured to its new place.
  for (size_t k = 0; k < activeNodes_.size(); ++k) {
    ProductionWorkerNode& worker = *activeNodes_[k];
    if (worker.Locked()) continue;
    if (k == 0) {
      const WorkerState before = worker.State();
      worker.Step(ms);
      if (before == WorkerState::Sending && worker.State() == WorkerState::MovingToInput) newLoop_ = true;
    } else if (MayStep(*activeNodes_[k - 1], worker)) {
      worker.Step(ms);
    }
  }
}

}  // namespace Velmora::Mintwell

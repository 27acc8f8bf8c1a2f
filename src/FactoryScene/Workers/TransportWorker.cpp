/*
 * Moves the elevator car along its shaft and keeps the product stack, the packing line and the
 * animation triggers in step with the simulated worker. The worker's state arrives through a
 * subscription, which stores it and runs an update at once; the per-frame updates then read
 * distance, amounts and progress from the node. Each update handles the current phase first and
 * records it as the last one at the end. That difference between current and last state is how the
 * code recognises the first update of a phase. Init has to succeed before any update has an
 * effect.
 */
#include "FactoryScene/Workers/TransportWorker.h"

#include <algorithm>
#include <cmath>

#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/Animators/ObjectStepAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Attributes/AttributeData.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/IAttributeSet.h"
#include "Simulation/Nodes/TransportWorkerNode.h"

namespace Velmora::Grillhaus::Transport {

using Mintwell::WorkerState;

void TransportWorker::Inject(std::shared_ptr<ProductModelContent::Factory> productModelFactory,
                             SettingsSource settingsManager) {
  productModelFactory_ = std::move(productModelFactory);
  settingsManager_ = std::move(settingsManager);
}

void TransportWorker::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  visit(animators, CapacityAnimator, HUDAnchor, StorageVolumeUIAnchor);
}

// The subscribed callback holds a pointer to this car, so it must end with the car.
void TransportWorker::OnDestroy() { stateSubscription_.Dispose(); }

std::array<glm::vec3, TransportWorker::ShaftPoints> TransportWorker::ShaftPath(const glm::vec3& p0,
                                                                               const glm::vec3& p1,
                                                                               const glm::vec3& p2) {
  std::array<glm::vec3, ShaftPoints> shaft{};
  shaft[0] = p0;
  shaft[1] = p1;
  // With p1 at height -2 and p2 at -5, point 2 is at -5, point 3 at -8 and point 29 at -86: all
  // floors are taken to be equally far apart.
  for (int32_t n = 2; n < ShaftPoints; ++n) shaft[n] = p1 + static_cast<float>(n - 1) * (p2 - p1);
  return shaft;
}

void TransportWorker::Init(const std::shared_ptr<Mintwell::INode>& workerNode,
                           const std::vector<glm::vec3>& path) {
  settings_ = settingsManager_ ? settingsManager_() : Settings{};
  // Both checks come before the base Init, so a rejected node or path does not replace the ones in
  // use.
  auto elevator = std::dynamic_pointer_cast<Mintwell::TransportWorkerNode>(workerNode);
  if (!elevator)
    throw Velmora::Platform::ArgumentException("The elevator car needs the elevator's worker node");
  if (path.size() < 3)
    throw Velmora::Platform::ArgumentException(
        "The elevator car needs its rest point and two floor stops, got " + std::to_string(path.size()) +
        " points");
  BaseWorkerNodeAnimator::Init(workerNode, path);
  workerNode_ = std::move(elevator);
  shaft_ = ShaftPath(path[0], path[1], path[2]);
  SetupProducts();
  // The state is published at once on subscribing, and then on every change.
  stateSubscription_ = workerNode_->CurrentState().Subscribe([this](const WorkerState& state) {
    currentWorkerState_ = state;
    if (node_) NodeUpdate(*node_);
  });
  // Called directly because NodeUpdate returns early until the first Init has finished.
  PlaceCar();
  NodeUpdate(*node_);
  initialized_ = true;
}

void TransportWorker::SetupProducts() {
  if (CapacityAnimator == nullptr) return;
  // Running this again replaces the stack: the old models are destroyed first, and the animator
  // gets the new list even when it is empty.
  for (auto* model : stack_)
    if (model != nullptr && !model->IsDestroyed()) World().DestroyImmediate(*model);
  stack_.clear();
  if (productModelFactory_) {
    const ProductGridLayout layout{settings_.CapacityStep, settings_.Offset, settings_.LayerSize};
    stack_ = BuildProductGrid(layout, *productModelFactory_, CapacityAnimator->GameObject());
  }
  CapacityAnimator->objects = stack_;
}

void TransportWorker::StandOn(int32_t point) {
  cacheTransform_->SetPosition(shaft_[static_cast<size_t>(std::clamp(point, 0, ShaftPoints - 1))]);
}

// The whole part of the distance picks the stop and the rest blends towards the next: 2.25 is a
// quarter of the way from point 2 to point 3. Negative distances hold the car at the top. At 29 or
// beyond there is no next point, so the car stays where it was.
void TransportWorker::PlaceCar() {
  const float distance = std::max(workerNode_->DistanceTraveled(), 0.0f);
  const auto i = static_cast<int32_t>(std::floor(distance));
  if (i >= ShaftPoints - 1) return;
  const float t = distance - static_cast<float>(i);
  cacheTransform_->SetPosition(shaft_[i] + (shaft_[i + 1] - shaft_[i]) * t);
}

double TransportWorker::Capacity() {
  const auto& attributes = workerNode_->Attributes();
  // The set's address is the cache key. Only the record is cached; its value is read on every
  // call, so a changed capacity shows at once.
  if (attributes.get() != capacitySet_) {
    capacitySet_ = attributes.get();
    capacity_ = attributes ? attributes->TryGetValue(Mintwell::AttributeKeys::CAPACITY) : nullptr;
  }
  return capacity_ ? capacity_->CurrentValue().ToDouble() : 0.0;
}

float TransportWorker::PhaseProgress() const {
  // The node publishes a new state before it resets its loading progress, so a phase just
  // entered still reads the last one's; a phase starts at 0.
  if (currentWorkerState_ != lastState_) return 0;
  const float progress = workerNode_->Progress();
  return std::isnan(progress) ? 0.0f : progress;
}

// Works out the shown load as s and the stack's fill as t, from 0 to 1 in normal use. The smallest
// fill for a load is c: a MinStep of 1 out of 10 steps gives 0.1, so a tiny load still shows.
void TransportWorker::UpdateCapacityAnimator() {
  double s = workerNode_->OutputAmount(scratch_).ToDouble();
  const double cap = Capacity();
  const double c = (1.0 / settings_.CapacityStep) * settings_.MinStep;
  const double p = PhaseProgress();
  const double target = workerNode_->TargetAmount().ToDouble();
  // Without a capacity, any positive amount counts as a full stack.
  const auto share = [cap](double amount) { return cap > 0 ? amount / cap : (amount > 0 ? 1.0 : 0.0); };
  double t = 0;
  switch (currentWorkerState_) {
    case WorkerState::Sending:
      lastT_ = 0;
      // Unloading 100 of a capacity of 100, at progress 0.25, leaves s at 75 and t at 0.75 x 0.75
      // = 0.5625. The factor (1 - p) brings the stack to nothing by the end, whatever the minimum.
      s -= target * p;
      t = (1 - p) * std::max(share(s), c);
      break;
    case WorkerState::Receiving:
      s += target * p;
      // Progress starts from 0 at every floor, so lastT_ holds the height reached at earlier
      // floors until the next unload clears it.
      t = std::max(static_cast<double>(lastT_), p * std::max(share(s), c));
      lastT_ = std::max<float>(lastT_, static_cast<float>(t));
      break;
    default: {
      const double e = share(s);
      t = s != 0 ? std::max(c, e) : e;
      break;
    }
  }
  storageValue_ = s;
  if (CapacityAnimator != nullptr) CapacityAnimator->Interp(static_cast<float>(t));
}

namespace {

const char* TriggerOf(WorkerState state) {
  switch (state) {
    case WorkerState::MovingToInput:
    case WorkerState::MovingToOutput:
      return "idle";
    case WorkerState::Receiving:
    case WorkerState::Sending:
      return "work";
  }
  return "";
}

}  // namespace

void TransportWorker::NodeUpdate(Mintwell::INode& /*node*/) {
  if (!initialized_) return;
  const WorkerState state = currentWorkerState_;
  switch (state) {
    case WorkerState::MovingToInput:
      outputResourceNoneZero_ = false;
      PlaceCar();
      UpdateCapacityAnimator();
      break;
    case WorkerState::Receiving: {
      // Rounds down to a whole stop, so the car stands exactly at a floor while it collects: 3.02
      // becomes point 3.
      const auto i = static_cast<int32_t>(std::floor(std::max(workerNode_->DistanceTraveled(), 0.0f)));
      if (i < ShaftPoints - 1) StandOn(i);
      UpdateCapacityAnimator();
      break;
    }
    case WorkerState::MovingToOutput:
      // Noted on the way up for the Sending case, which uses the flag up on its first update.
      outputResourceNoneZero_ = !workerNode_->OutputAmount(scratch_).IsZero();
      PlaceCar();
      UpdateCapacityAnimator();
      break;
    case WorkerState::Sending: {
      // Only a car that came up loaded starts the packing, once per unload.
      if (lastState_ != WorkerState::Sending && outputResourceNoneZero_) {
        outputResourceNoneZero_ = false;
        const float seconds = static_cast<float>(workerNode_->UnloadingTimeEstimate()) / 1000.0f;
        // An estimate of 800 ms with a MinSendingTime of 1.5 runs the packing for 1.5 s.
        if (packerAnimator_ != nullptr) packerAnimator_->SetTime(std::max(seconds, settings_.MinSendingTime));
      }
      UpdateCapacityAnimator();
      const float progress = workerNode_->Progress();
      // The raw progress is tested because PhaseProgress turns a value that is not a number into
      // 0, which would put the packing line back to its start.
      if (packerAnimator_ != nullptr && !std::isnan(progress)) packerAnimator_->Interp(PhaseProgress());
      StandOn(0);
      break;
    }
  }
  // Must stay after the switch: PhaseProgress and the packing start both compare against the
  // previous state during this update.
  lastState_ = state;
  FireTrigger(animators, lastTrigger_, TriggerOf(state));
}

}  // namespace Velmora::Grillhaus::Transport

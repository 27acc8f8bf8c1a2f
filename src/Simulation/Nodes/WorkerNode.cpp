/*
 * Runs the carrying cycle: walk to an input, load, perhaps walk on to further inputs, walk to the
 * output, unload and start again. Position is one signed number, with the rest point at 0, inputs
 * at their positive link weights and the output at its negative weight. Step hands the time to the
 * current state's method, and that method calls ChangeState when its phase ends. ChangeState
 * prepares the next phase's timer and at once steps a loading or unloading phase by 0 ms. Speeds
 * are stored times SCALE, so a speed equal to SCALE means one unit per millisecond.
 */
#include "Simulation/Nodes/WorkerNode.h"

#include <algorithm>

#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Nodes/NodeLinks.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

namespace {

constexpr double kScale = static_cast<double>(NumberUtil::SCALE);

const BigInteger& Scale() {
  static const BigInteger scale(NumberUtil::SCALE);
  return scale;
}

const BigInteger& Zero() {
  static const BigInteger zero;
  return zero;
}

// A missing record reads as 0. The result is a reference, so the fallback has to be a static that
// outlives the call.
const BigInteger& CurrentOf(const AttributeDataPtr& record) {
  return record ? record->CurrentValue() : Zero();
}

// amount x S / speed as milliseconds (speed > 0), in 128 bits when the values allow it.
int64_t PhaseDuration(const BigInteger& amount, const BigInteger& speed, BigInteger& scratch) {
  // The limit is tested by division before multiplying, because an unsigned product that is too
  // large would wrap silently. For 50 units at a speed of SCALE / 2 the result is 100 ms. Amounts
  // too large for this path use the same formula on big integers.
  constexpr auto kScaleU = static_cast<unsigned __int128>(NumberUtil::SCALE);
  unsigned __int128 a = 0;
  unsigned __int128 v = 0;
  if (amount.TryToUInt128(a) && speed.TryToUInt128(v) && a <= ~static_cast<unsigned __int128>(0) / kScaleU) {
    const unsigned __int128 q = a * kScaleU / v;
    if (q <= static_cast<unsigned __int128>(INT64_MAX)) return static_cast<int64_t>(q);
  }
  scratch.SetProduct(amount, NumberUtil::SCALE);
  scratch /= speed;
  return scratch.ToInt64();  // throws when it does not fit, as before
}

}  // namespace

WorkerNode::WorkerNode() : WorkerNode(nullptr) {}

WorkerNode::WorkerNode(NodeContextPtr container) : BaseNode(std::move(container)) {
  // The two ratios start at SCALE, meaning 1.0. Capacity and speeds start at 0, so the worker
  // cannot walk until they are set.
  SetAttributes(MakeAttributeSet({{AttributeKeys::CONVERSION_RATE, NumberUtil::SCALE},
                                  {AttributeKeys::UPGRADE_COST_MULTIPLIER, NumberUtil::SCALE},
                                  {AttributeKeys::CAPACITY, 0},
                                  {AttributeKeys::LOADING_SPEED, 0},
                                  {AttributeKeys::MOVEMENT_SPEED, 0},
                                  {AttributeKeys::UNLOADING_SPEED, 0}}));
}

// The four records are looked up once here so that stepping needs no search by key. A set replaced
// by another route would leave the getters reading the old records. The lookups come before the
// base call because that call moves the pointer away.
void WorkerNode::SetAttributes(AttributeSetPtr attributes) {
  static const std::string capacity = AttributeKeys::CAPACITY;
  static const std::string loading = AttributeKeys::LOADING_SPEED;
  static const std::string movement = AttributeKeys::MOVEMENT_SPEED;
  static const std::string unloading = AttributeKeys::UNLOADING_SPEED;
  capacity_ = attributes ? attributes->TryGetValue(capacity) : nullptr;
  loadingSpeed_ = attributes ? attributes->TryGetValue(loading) : nullptr;
  movementSpeed_ = attributes ? attributes->TryGetValue(movement) : nullptr;
  unloadingSpeed_ = attributes ? attributes->TryGetValue(unloading) : nullptr;
  BaseNode::SetAttributes(std::move(attributes));
}

const BigInteger& WorkerNode::Capacity() const { return CurrentOf(capacity_); }
const BigInteger& WorkerNode::LoadingSpeed() const { return CurrentOf(loadingSpeed_); }
const BigInteger& WorkerNode::MovementSpeed() const { return CurrentOf(movementSpeed_); }
const BigInteger& WorkerNode::UnloadingSpeed() const { return CurrentOf(unloadingSpeed_); }

NodeLinkPtr WorkerNode::GetInputLink() { return std::make_shared<WorkerNodeLink>(Container()); }

NodeLinkPtr WorkerNode::GetOutputLink() { return std::make_shared<WorkerNodeLink>(Container()); }

// The property is made on first request with the current state, and SetStateValue keeps it up to
// date from then on.
Velmora::Platform::ReadOnlyReactiveProperty<WorkerState> WorkerNode::CurrentState() {
  if (!stateProperty_) stateProperty_.emplace(state_);
  return stateProperty_->AsReadOnly();
}

Velmora::Platform::ReadOnlyReactiveProperty<float> WorkerNode::LoadingProgress() {
  if (!progressProperty_) progressProperty_.emplace(progress_);
  return progressProperty_->AsReadOnly();
}

void WorkerNode::SetStateValue(WorkerState state) {
  state_ = state;
  if (stateProperty_) stateProperty_->SetValue(state);
}

WorkerProgress WorkerNode::SavedProgress() const {
  return {state_, index_, distanceTraveled_, loadingElapsed_, loadingDuration_, targetAmount_};
}

// The saved values are put back without ChangeState, which would restart the timer and step the
// worker. Position and timer are set before the state is published, so state observers find them
// already restored.
void WorkerNode::RestoreProgress(const WorkerProgress& progress) {
  index_ = progress.index;
  distanceTraveled_ = progress.distanceTraveled;
  loadingElapsed_ = progress.loadingElapsed;
  loadingDuration_ = progress.loadingDuration;
  targetAmount_ = progress.targetAmount;
  SetStateValue(progress.state);
  UpdateProgress();
}

void WorkerNode::UpdateProgress() {
  progress_ =
      static_cast<float>(static_cast<double>(loadingElapsed_) / static_cast<double>(loadingDuration_));
  if (progressProperty_) progressProperty_->SetValue(progress_);
}

float WorkerNode::WalkPerMs() const { return static_cast<float>(MovementSpeed().ToDouble() / kScale); }

void WorkerNode::Step(int64_t ms) {
  BaseNode::Step(ms);
  switch (state_) {
    case WorkerState::MovingToInput:
      DoMovingToInput(ms);
      break;
    case WorkerState::Receiving:
      DoReceiving(ms);
      break;
    case WorkerState::MovingToOutput:
      DoMovingToOutput(ms);
      break;
    case WorkerState::Sending:
      DoSending(ms);
      break;
  }
}

void WorkerNode::DoMovingToInput(int64_t ms) {
  const float walked = static_cast<float>(ms) * WalkPerMs();
  // An inactive worker still finishes a trip it is on; it stops only here, at 0. From -2 with 5
  // walked it ends at min(3, 0) = 0.
  if (!Active() && distanceTraveled_ <= 0) {
    // Resting, or finishing the walk back to the rest point.
    distanceTraveled_ = std::min(distanceTraveled_ + walked, 0.0f);
    return;
  }
  distanceTraveled_ += walked;
  if (index_ >= static_cast<int32_t>(inputs().size())) return;
  const float weight = inputs()[index_]->Weight();
  if (distanceTraveled_ < weight) return;
  // The overshoot is dropped: from 2.9 with 0.5 walked and a weight of 3, the worker stands at 3
  // and loading starts from 0 ms.
  distanceTraveled_ = weight;
  ChangeState(WorkerState::Receiving);
}

// Loading and unloading share one timer; true once it has run its full duration.
bool WorkerNode::AdvanceLoading(int64_t ms) {
  loadingElapsed_ += ms;
  const bool done = loadingElapsed_ >= loadingDuration_;
  // The timer stays at its end, so after a refused send each later step finds it done and tries
  // again.
  if (done) loadingElapsed_ = loadingDuration_;
  UpdateProgress();
  return done;
}

void WorkerNode::DoReceiving(int64_t ms) {
  if (!AdvanceLoading(ms)) return;
  const int32_t count = static_cast<int32_t>(inputs().size());
  if (index_ >= count) return;
  // The room is worked out afresh, since capacity or stock may have changed while the timer ran.
  request_.MutableAmount().SetDifference(Capacity(), InputAmount(scratch_));
  inputs()[index_]->ReceiveInto(request_, transfer_);
  AddResource(transfer_.Amount());
  WorkerState next = WorkerState::MovingToOutput;
  // With capacity 100 and a load of 30 the request is 70. If only 50 arrive, the load of 80 sends
  // the worker on to the next input, or to the output after the last one; a full load skips the
  // remaining inputs.
  if (InputAmount(scratch_) < Capacity()) {
    ++index_;
    if (index_ < count) next = WorkerState::MovingToInput;
  }
  ChangeState(next);
}

void WorkerNode::DoMovingToOutput(int64_t ms) {
  distanceTraveled_ += static_cast<float>(ms) * static_cast<float>(MovementSpeed().ToDouble() / -kScale);
  if (outputs().empty()) return;
  // The output lies on the negative side, so a weight of 2 is reached when the position has fallen
  // to -2.
  const float end = -outputs().front()->Weight();
  if (distanceTraveled_ > end) return;
  distanceTraveled_ = end;
  ChangeState(WorkerState::Sending);
}

void WorkerNode::DoSending(int64_t ms) {
  if (!AdvanceLoading(ms)) return;
  if (outputs().empty()) return;
  // Copy the link: sending may run code that changes the output list.
  const NodeLinkPtr output = outputs().front();
  // A copy that keeps its allocation: the link may run code that changes this worker.
  transfer_.MutableAmount() = OutputAmount(scratch_);
  // A refusal keeps both load and state, which is how a worker waits in a QueueNode's line.
  if (!output->SendResource(transfer_)) return;
  SetOutputResource(VLResource());
  ChangeState(WorkerState::MovingToInput);
}

// Both walking states return before the Step(0) at the end. That ends the chain of immediate
// phases, so a worker with no distance and no loading time cannot cycle forever inside one call.
void WorkerNode::ChangeState(WorkerState state) {
  SetStateValue(state);
  const BigInteger* speed = nullptr;
  switch (state) {
    case WorkerState::MovingToInput:
      return;
    case WorkerState::MovingToOutput:
      // The next cycle begins at the first input again.
      index_ = 0;
      return;
    case WorkerState::Receiving: {
      loadingElapsed_ = 0;
      if (index_ >= static_cast<int32_t>(inputs().size())) {
        ChangeState(WorkerState::MovingToOutput);
        return;
      }
      // This amount only sets the length of the timer; DoReceiving decides what is really
      // requested. With room for 70 and 50 held upstream, the timer is set for 50.
      targetAmount_.SetDifference(Capacity(), InputAmount(scratch_));
      const auto upstream = inputs()[index_]->Upstream();
      // The casts below are repeated only when the upstream node changes. An address alone could
      // match a new node built where an old one was freed, so ownership is compared as well, in
      // both directions.
      if (upstream && (upstream.get() != servedRaw_ || served_.owner_before(upstream) ||
                       upstream.owner_before(served_))) {
        served_ = upstream;
        servedRaw_ = upstream.get();
        servedIsSource_ = dynamic_cast<const SourceNode*>(servedRaw_) != nullptr;
        servedBase_ = dynamic_cast<const BaseNode*>(servedRaw_);
      }
      // A source reports -1, which would pass as the smaller amount and make the target negative.
      if (upstream && !servedIsSource_) {
        if (const auto* base = servedBase_) {
          const BigInteger& held = base->LatestResourceAmount(scratch_);
          if (held < targetAmount_) targetAmount_ = held;
        } else {
          const auto held = upstream->Resource();
          if (held.Value().Amount() < targetAmount_) targetAmount_ = held.Value().Amount();
        }
      }
      speed = &LoadingSpeed();
      break;
    }
    case WorkerState::Sending:
      loadingElapsed_ = 0;
      targetAmount_ = OutputAmount(scratch_);
      speed = &UnloadingSpeed();
      break;
  }
  // A speed of 0 gives a duration of 0, so the phase ends in the Step(0) below instead of dividing
  // by zero.
  loadingDuration_ = speed->Sign() > 0 ? PhaseDuration(targetAmount_, *speed, scratch_) : 0;
  UpdateProgress();
  Step(0);  // enter the new phase at once; a kind's override runs too
}

// Gives capacity x duration / cycle time, or 0 without a manager, input or output. The cycle is
// held in milliseconds times SCALE to keep fractions. Walking 5 each way at SCALE / 100 takes 1000
// ms, and moving 100 units at SCALE / 5 takes 500 ms each for loading and unloading, so 60000 ms
// yield 100 x 60000 / 2000 = 3000.
std::unique_ptr<IResource> WorkerNode::EstimateFlow(int64_t durationMs) {
  if (!ActiveManager() || inputs().empty() || outputs().empty()) return std::make_unique<VLResource>();
  const float walk = inputs().back()->Weight() + outputs().front()->Weight();
  const BigInteger squared = Scale() * Scale();
  BigInteger cycle = NumberUtil::Scale(BigInteger(2) * squared, walk) / MovementSpeed();
  if (LoadingSpeed().Sign() > 0) cycle += Capacity() * squared / LoadingSpeed();
  if (UnloadingSpeed().Sign() > 0) cycle += Capacity() * squared / UnloadingSpeed();
  const BigInteger flow = NumberUtil::Scale(Capacity() * Scale(), static_cast<double>(durationMs)) / cycle;
  return std::make_unique<VLResource>(flow);
}

void WorkerNode::Reset() {
  BaseNode::Reset();
  distanceTraveled_ = 0;
  ChangeState(WorkerState::MovingToInput);
}

float WorkerNode::InputDistanceOf() const { return inputs().empty() ? 0.0f : inputs().front()->Weight(); }

float WorkerNode::OutputDistanceOf() const { return outputs().empty() ? 0.0f : outputs().front()->Weight(); }

// Covers one leg, measured to the first input, whereas EstimateFlow walks to the last. A distance
// of 5 at SCALE / 100 gives 500 ms.
int64_t WorkerNode::MovingTimeEstimateOf() const {
  if (MovementSpeed().IsZero()) return 0;
  const BigInteger walk = NumberUtil::Scale(Scale() * Scale(), InputDistanceOf() + OutputDistanceOf());
  return (walk / MovementSpeed()).ToInt64() / NumberUtil::SCALE;
}

// The last scale is divided out before narrowing, so only the final milliseconds must fit in 64
// bits.
int64_t WorkerNode::TransferTimeEstimateOf(const BigInteger& amount, const BigInteger& speed) const {
  if (speed.IsZero()) return 0;
  return (amount * Scale() * Scale() / speed / Scale()).ToInt64();
}

void WorkerNode::AssignManagerAndActivate(const ManagerPtr& manager) {
  if (manager != ActiveManager()) {
    // The argument may refer to a field that detaching the old manager changes, so a copy is held.
    // The old manager lets go of this node before the new one is attached.
    const ManagerPtr incoming = manager;
    if (const ManagerPtr current = ActiveManager(); current && current->Node()) current->SetNode(nullptr);
    if (incoming) incoming->SetNode(Self());
    StoreActiveManager(incoming);
  }
  // This runs for an unchanged manager too, so assigning the same one again wakes a resting
  // worker.
  SetActive(ActiveManager() != nullptr);
}

void WorkerNode::StepAndRestWithoutManager(int64_t ms) {
  // Rest follows only the move from sending to walking. When unloading takes no time, that move
  // happens inside ChangeState's Step(0), whose own call through the override sees Sending as the
  // state before; the outer call began in MovingToOutput and would miss it.
  const WorkerState before = state_;
  WorkerNode::Step(ms);
  if (before == WorkerState::Sending && state_ == WorkerState::MovingToInput && !ActiveManager())
    SetActive(false);
}

}  // namespace Velmora::Mintwell

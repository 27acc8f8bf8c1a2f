/*
 * Steps a stage's root nodes from the game loop's fixed update and publishes a record of each
 * simulated frame. StartSim opens the stream, sets up the loop state and subscribes CheckFrame,
 * which decides whether a frame is due, visits the roots and publishes. StopSim, also run by a
 * restart, Dispose and the destructor, ends the subscription before completing the stream. A node
 * that throws during a frame ends the loop through EndLoopOnError instead.
 */
#include "Simulation/Runtime/SimulationImpl.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;
using Velmora::Platform::Observable;

namespace {

constexpr int64_t kNsPerMs = 1'000'000;

}  // namespace

SimulationImpl::SimulationImpl(std::string simulationId, std::shared_ptr<ISimulationTimeProvider> clock,
                               Velmora::Platform::GameLoop& loop)
    : clock_(std::move(clock)),
      loop_(loop),
      defaultIntervalMs_(std::llround(loop.FixedDeltaTime() * 1000.0)),
      intervalMs_(defaultIntervalMs_),
      simulationId_(std::move(simulationId)) {}

SimulationImpl::SimulationImpl(Velmora::Platform::GameLoop& loop)
    : SimulationImpl(std::string(), std::make_shared<DefaultSimulationTimeProvider>(loop), loop) {}

// The fixed-step callback captures this, so it must be unsubscribed before the members go.
SimulationImpl::~SimulationImpl() { StopSim(); }

Observable<SimFrameStats> SimulationImpl::StartSim() { return StartSim(defaultIntervalMs_); }

Observable<SimFrameStats> SimulationImpl::StartSim(int64_t updateIntervalMs) {
  StopSim();
  frames_.emplace();
  intervalMs_ = updateIntervalMs;
  isPaused_ = false;
  clock_->SetPaused(false);

  const int64_t now = clock_->GetTimeNanoseconds();
  state_ = LoopState{};
  state_.scheduledNs = std::max<int64_t>(0, now - intervalMs_ * kNsPerMs);
  state_.startNs = now;
  state_.running = true;
  // The handle is taken before the first check, so a failure there can end the loop.
  auto observable = frames_->AsObservable();
  // The schedule does not lie ahead of the clock, so this check is due and becomes frame 1, but
  // with 0 ms elapsed it visits nothing; published numbers therefore start at 2 or later.
  CheckFrame();
  if (state_.running) loopSubscription_ = loop_.SubscribeFixedUpdate([this] { CheckFrame(); });
  return observable;
}

void SimulationImpl::CheckFrame() {
  if (!frames_ || !state_.running) return;
  const int64_t t = clock_->GetTimeNanoseconds();
  // Due when the clock is at most half a millisecond short, as whole milliseconds rounded
  // half away from zero would say.
  if (t - state_.scheduledNs <= -kNsPerMs / 2) return;
  ++state_.frameNum;
  // Counted from the clock, not from the old schedule, so a late frame is one longer visit and not
  // a burst of catch-up frames.
  state_.scheduledNs = intervalMs_ * kNsPerMs + t;
  // lastWholeMs is left alone, so clock time that passes here goes to the first frame after the
  // pause.
  if (isPaused_) return;
  // Whole milliseconds are counted from the start, not per step: steps of 16,666,667 ns give
  // totals of 16, 33 and 50, so the visits get 16, 17 and 17 ms.
  const int64_t whole = (t - state_.startNs) / kNsPerMs;
  const int64_t ms = whole - state_.lastWholeMs;
  if (ms < 1) return;
  state_.lastWholeMs = whole;
  try {
    // Copied: a node may change the registrations while it is stepped.
    const std::vector<NodePtr> roots = rootNodes_;
    for (const auto& root : roots) root->Visit(ms);
  } catch (...) {
    EndLoopOnError(std::current_exception());
    return;
  }
  state_.totalMs += ms;
  const auto spent = static_cast<float>(static_cast<double>(clock_->GetTimeNanoseconds() - t) / kNsPerMs);
  frames_->OnNext(SimFrameStats(state_.frameNum, state_.totalMs, ms, spent));
}

void SimulationImpl::EndLoopOnError(std::exception_ptr error) {
  Velmora::Platform::Log::Exception(error, "Simulation '" + simulationId_ + "' stopped its loop at frame " +
                                               std::to_string(state_.frameNum));
  state_.running = false;
  loopSubscription_.Dispose();
  // Subscribers learn that the stream failed; one without an error handler rethrows, which
  // is already logged above.
  try {
    frames_->OnError(error);
  } catch (...) {
  }
}

void SimulationImpl::PauseSim(bool toggle) {
  isPaused_ = toggle;
  clock_->SetPaused(toggle);
}

void SimulationImpl::StopSim() {
  if (!frames_) return;
  loopSubscription_.Dispose();
  // Moved out and cleared before completion, so a subscriber that calls StopSim from its handler
  // finds no stream and returns.
  auto frames = std::move(*frames_);
  frames_.reset();
  frames.OnCompleted();
}

void SimulationImpl::RegisterRootNode(const NodePtr& node) { rootNodes_.push_back(node); }

void SimulationImpl::UnRegisterRootNode(const NodePtr& node) {
  // Removes the first match only; a node registered twice needs two calls.
  const auto found = std::find(rootNodes_.begin(), rootNodes_.end(), node);
  if (found != rootNodes_.end()) rootNodes_.erase(found);
}

const NodePtr& SimulationImpl::FirstRoot() const {
  if (rootNodes_.empty()) {
    throw Velmora::Platform::ArgumentOutOfRangeException("Simulation '" + simulationId_ +
                                                         "' has no root node");
  }
  return rootNodes_.front();
}

BigInteger SimulationImpl::CalculateIdleCash(int64_t durationMs) {
  return FirstRoot()->RunBackgroundSim(durationMs, BackgroundSimMode::IdleCash)->Value();
}

BigInteger SimulationImpl::CalculateInstantCashRate(int64_t durationMs) {
  return FirstRoot()->RunBackgroundSim(durationMs, BackgroundSimMode::InstantCash)->Value();
}

// A node's exception goes to the caller here, and the loop's totals do not move, so SimTime in the
// stream leaves this duration out.
void SimulationImpl::TimeElapsed(int64_t durationMs) {
  const std::vector<NodePtr> roots = rootNodes_;
  for (const auto& root : roots) root->Visit(durationMs);
}

void SimulationImpl::Dispose() {
  StopSim();
  rootNodes_.clear();
  clock_->Dispose();
}

}  // namespace Velmora::Mintwell

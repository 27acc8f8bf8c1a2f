#pragma once
// The simulation of one stage, stepped on the game loop's fixed steps.
//
// A frame is due when the clock is at most half a millisecond short of the scheduled time; a
// due frame visits the roots with the whole milliseconds the clock moved since the last
// simulated frame, so no fraction is ever lost. Time is computed in integer nanoseconds.
#include <memory>
#include <optional>

#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Subject.h"
#include "Simulation/Runtime/ISimulationTimeProvider.h"
#include "Simulation/Runtime/Simulation.h"

namespace Velmora::Mintwell {

class SimulationImpl final : public Simulation, public std::enable_shared_from_this<SimulationImpl> {
 public:
  SimulationImpl(std::string simulationId, std::shared_ptr<ISimulationTimeProvider> clock,
                 Velmora::Platform::GameLoop& loop);
  // A restored simulation: a clock of its own and no id yet.
  explicit SimulationImpl(Velmora::Platform::GameLoop& loop);
  ~SimulationImpl() override;
  SimulationImpl(const SimulationImpl&) = delete;
  SimulationImpl& operator=(const SimulationImpl&) = delete;

  Velmora::Platform::Observable<SimFrameStats> StartSim() override;
  // A running loop is stopped first, so two loops never visit the same nodes.
  Velmora::Platform::Observable<SimFrameStats> StartSim(int64_t updateIntervalMs) override;
  void PauseSim(bool toggle) override;
  void StopSim() override;
  void RegisterRootNode(const NodePtr& node) override;
  void UnRegisterRootNode(const NodePtr& node) override;
  const std::string& SimulationID() const override { return simulationId_; }
  void SetSimulationID(std::string id) override { simulationId_ = std::move(id); }
  const std::vector<NodePtr>& Registrations() const override { return rootNodes_; }
  void SetRegistrations(std::vector<NodePtr> roots) { rootNodes_ = std::move(roots); }
  Velmora::Platform::BigInteger CalculateIdleCash(int64_t durationMs) override;
  Velmora::Platform::BigInteger CalculateInstantCashRate(int64_t durationMs) override;
  void TimeElapsed(int64_t durationMs) override;
  void Dispose() override;

  const std::shared_ptr<ISimulationTimeProvider>& Clock() const { return clock_; }
  int64_t DefaultIntervalMs() const { return defaultIntervalMs_; }
  bool IsRunning() const { return frames_.has_value(); }

 private:
  struct LoopState {
    int64_t frameNum = 0;
    int64_t scheduledNs = 0;
    int64_t startNs = 0;
    int64_t lastWholeMs = 0;
    int64_t totalMs = 0;
    bool running = false;  // false once a frame failed
  };

  void CheckFrame();
  void EndLoopOnError(std::exception_ptr error);
  const NodePtr& FirstRoot() const;

  std::vector<NodePtr> rootNodes_;
  std::shared_ptr<ISimulationTimeProvider> clock_;
  Velmora::Platform::GameLoop& loop_;
  Velmora::Platform::Disposable loopSubscription_;
  std::optional<Velmora::Platform::Subject<SimFrameStats>> frames_;
  int64_t defaultIntervalMs_;
  bool isPaused_ = false;
  int64_t intervalMs_;
  std::string simulationId_;
  LoopState state_;
};

}  // namespace Velmora::Mintwell

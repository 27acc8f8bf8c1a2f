#pragma once
// One stage's simulation: its root nodes, the clock it reads, its fixed-step loop and the
// stage's idle-cash and instant-cash estimates.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Observable.h"
#include "Simulation/Nodes/INode.h"
#include "Simulation/Nodes/IRootNodeRegistry.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Mintwell {

class Simulation : public IRootNodeRegistry {
 public:
  // Starts the loop with the default interval (the fixed step in whole milliseconds).
  virtual Velmora::Platform::Observable<SimFrameStats> StartSim() = 0;
  virtual Velmora::Platform::Observable<SimFrameStats> StartSim(int64_t updateIntervalMs) = 0;
  // Pauses the loop and the clock it reads.
  virtual void PauseSim(bool toggle) = 0;
  // Completes the frame stream and ends the loop; nothing when not started.
  virtual void StopSim() = 0;
  virtual const std::string& SimulationID() const = 0;
  virtual void SetSimulationID(std::string id) = 0;
  // Registration order, duplicates kept.
  virtual const std::vector<NodePtr>& Registrations() const = 0;
  // What the stage delivers over the duration, from the first root node.
  virtual Velmora::Platform::BigInteger CalculateIdleCash(int64_t durationMs) = 0;
  virtual Velmora::Platform::BigInteger CalculateInstantCashRate(int64_t durationMs) = 0;
  // Advances the whole stage by the duration in one step; no frame record.
  virtual void TimeElapsed(int64_t durationMs) = 0;
  virtual void Dispose() = 0;
};

using SimulationPtr = std::shared_ptr<Simulation>;

}  // namespace Velmora::Mintwell

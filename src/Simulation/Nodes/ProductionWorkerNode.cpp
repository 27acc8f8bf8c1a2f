/*
 * Turns a worker's signed position and loading timer into shares of a leg, a state or a whole
 * cycle, and keeps a locked worker from stepping.
 */
#include "Simulation/Nodes/ProductionWorkerNode.h"

namespace Velmora::Mintwell {

void ProductionWorkerNode::Step(int64_t ms) {
  if (Locked()) return;
  StepAndRestWithoutManager(ms);
}

// Positions are positive on the input side and negative on the output side. With in 3 and out 1,
// walking from 3 to -1 gives (3 - 3) / 4 = 0 up to (3 + 1) / 4 = 1.
float ProductionWorkerNode::MovingProgress() const {
  const float in = InputDistance();
  const float out = OutputDistance();
  switch (State()) {
    case WorkerState::MovingToOutput:
      return (in - DistanceTraveled()) / (in + out);
    case WorkerState::MovingToInput:
      return (out + DistanceTraveled()) / (in + out);
    default:
      return 0;
  }
}

float ProductionWorkerNode::StateProgress() const {
  const WorkerState state = State();
  if (state == WorkerState::Receiving || state == WorkerState::Sending) return Progress();
  return MovingProgress();
}

float ProductionWorkerNode::TotalProgress() const {
  const auto a = static_cast<float>(MovingTimeEstimate());
  const auto b = static_cast<float>(LoadingTimeEstimate());
  const auto c = static_cast<float>(UnloadingTimeEstimate());
  const float in = InputDistance();
  const float out = OutputDistance();
  const float p = DistanceTraveled();
  const auto f =
      static_cast<float>(static_cast<double>(LoadingElapsed()) / static_cast<double>(LoadingDuration()));
  // With a = 3 and b = c = 2 a cycle is 10: half way through loading gives (1 + 3) / 10 = 0.4,
  // half way through unloading (2 + 6 + 1) / 10 = 0.9.
  float done = 0;
  switch (State()) {
    case WorkerState::MovingToInput:
      done = (out + p) / (in + out) * a;
      break;
    case WorkerState::Receiving:
      done = b * f + a;
      break;
    case WorkerState::MovingToOutput:
      done = (in - p) / (in + out) * a + (a + b);
      break;
    case WorkerState::Sending:
      done = b + 2 * a + c * f;
      break;
  }
  return done / (c + b + 2 * a);
}

}  // namespace Velmora::Mintwell

/*
 * Finds the stage's simulation once, then waits until its idle cash reaches the amount. A stage
 * without a simulation fails the step before any waiting starts.
 */
#include "Tutorial/Steps/AwaitIdleCashStep.h"

#include <functional>
#include <utility>

#include "Platform/Core/Exceptions.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Waits.h"
#include "Simulation/Runtime/Simulation.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Tutorial {

void AwaitIdleCashStep::Inject(Platform::DiContainer& container) {
  Step<>::Inject(container);
  simulationController_ = container.Resolve<Mintwell::SimulationController>();
}

Platform::Task<void> AwaitIdleCashStep::Run() {
  auto simulation = simulationController_->GetSimulation(stageId);
  if (!simulation) throw Platform::InvalidOperationException("No simulation of stage " + stageId);
  const Platform::BigInteger target(amount);
  // Named first: a lambda made inside the awaited expression would be destroyed twice (GCC 12).
  std::function<bool()> earns = [simulation, target] {
    // With an amount of 50, the wait ends at the first check where this gives 50 or more. The
    // lambda owns the simulation pointer and the target, so it reads nothing from the step.
    return simulation->CalculateIdleCash(1000) >= target;
  };
  co_await Platform::WaitUntil(std::move(earns));
}

}  // namespace Velmora::Tutorial

/*
 * Forwards the step's flag to whichever simulation is active when Run executes, looked up then and
 * not at injection; with none active, the step still completes.
 */
#include "Tutorial/Steps/PauseSimulationStep.h"

#include "Simulation/Runtime/Simulation.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Tutorial {

void PauseSimulationStep::Inject(Platform::DiContainer& container) {
  Step<DelayView>::Inject(container);
  simulationController_ = container.Resolve<Mintwell::SimulationController>();
}

Platform::Task<void> PauseSimulationStep::Run() {
  if (const auto& active = simulationController_->Active()) active->PauseSim(pause);
  co_return;
}

}  // namespace Velmora::Tutorial

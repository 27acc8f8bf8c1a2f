/*
 * Declares a step whose one setting picks the direction: pause defaults to true, so an
 * unconfigured step pauses. Inject must supply the controller before Run.
 */
#pragma once
// Pauses or resumes the active stage's simulation.
#include <memory>

#include "Tutorial/Engine/DelayView.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Mintwell {
class SimulationController;
}

namespace Velmora::Tutorial {

class PauseSimulationStep : public CopyableStep<PauseSimulationStep, Step<DelayView>> {
 public:
  void Inject(Platform::DiContainer& container) override;
  Platform::Task<void> Run() override;

  bool pause = true;

 private:
  std::shared_ptr<Mintwell::SimulationController> simulationController_;
};

}  // namespace Velmora::Tutorial

#pragma once
// Waits until a stage earns an amount per second.
#include <cstdint>
#include <memory>
#include <string>

#include "Tutorial/Engine/Step.h"

namespace Velmora::Mintwell {
class SimulationController;
}

namespace Velmora::Tutorial {

class AwaitIdleCashStep : public CopyableStep<AwaitIdleCashStep> {
 public:
  void Inject(Platform::DiContainer& container) override;
  Platform::Task<void> Run() override;

  std::string stageId;
  int32_t amount = 0;

 private:
  std::shared_ptr<Mintwell::SimulationController> simulationController_;
};

}  // namespace Velmora::Tutorial

#pragma once
// Makes the simulation of a stage id; every simulation it makes reads the one shared clock.
#include <memory>
#include <string>

#include "Platform/Loop/GameLoop.h"
#include "Simulation/Runtime/ISimulationTimeProvider.h"
#include "Simulation/Runtime/Simulation.h"

namespace Velmora::Mintwell {

class SimulationFactory {
 public:
  SimulationFactory(std::shared_ptr<ISimulationTimeProvider> clock, Velmora::Platform::GameLoop& loop)
      : clock_(std::move(clock)), loop_(loop) {}
  virtual ~SimulationFactory() = default;

  virtual SimulationPtr Create(const std::string& stageId) const;

 private:
  std::shared_ptr<ISimulationTimeProvider> clock_;
  Velmora::Platform::GameLoop& loop_;
};

}  // namespace Velmora::Mintwell

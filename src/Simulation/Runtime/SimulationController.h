#pragma once
// The keeper of every stage's simulation, keyed by stage id, with the active one.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Nodes/NodeContext.h"
#include "Simulation/Runtime/Simulation.h"

namespace Velmora::Mintwell {

class SimulationController {
 public:
  using SimulationDictionary = Velmora::Platform::OrderedDictionary<std::string, SimulationPtr>;

  virtual ~SimulationController() = default;
  virtual const SimulationDictionary& Simulations() const = 0;
  virtual std::shared_ptr<const INodeLookup> FactoryCollection() const = 0;
  virtual std::shared_ptr<const IManagerLookup> ManagerCollection() const = 0;
  virtual const SimulationPtr& Active() const = 0;
  // Takes over the loaded controller's simulations and active one; the old ones are dropped.
  virtual void LoadSave(const SimulationController& loaded) = 0;
  // False, changing nothing, when the id already has a simulation.
  virtual bool CreateSimulation(const std::string& id, bool active) = 0;
  virtual void DisposeSimulation(const std::string& id) = 0;
  virtual void SetActive(const std::string& id) = 0;
  virtual SimulationPtr GetSimulation(const std::string& id) const = 0;
  virtual std::vector<SimulationPtr> GetAllSimulation() const = 0;
  virtual void Dispose() = 0;
};

}  // namespace Velmora::Mintwell

/*
 * Stores the stage simulations, the active one and two lookup collections that it only hands out.
 * The collections arrive through setters after construction, so their getters return null until
 * then. State changes entry by entry through the create, dispose and set-active calls, or is
 * replaced whole by LoadSave or by the two state setters.
 */
#pragma once
#include <memory>

#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Runtime/SimulationFactory.h"

namespace Velmora::Mintwell {

class SimulationControllerImpl final : public SimulationController {
 public:
  explicit SimulationControllerImpl(std::shared_ptr<const SimulationFactory> factory);
  ~SimulationControllerImpl() override;

  const SimulationDictionary& Simulations() const override { return simulations_; }
  std::shared_ptr<const INodeLookup> FactoryCollection() const override { return nodeFactoryCollection_; }
  std::shared_ptr<const IManagerLookup> ManagerCollection() const override { return managerCollection_; }
  // Filled in by the container after construction.
  void SetFactoryCollection(std::shared_ptr<const INodeLookup> collection) {
    nodeFactoryCollection_ = std::move(collection);
  }
  void SetManagerCollection(std::shared_ptr<const IManagerLookup> collection) {
    managerCollection_ = std::move(collection);
  }
  const SimulationPtr& Active() const override { return active_; }
  // For readers that rebuild the controller's state as a whole (the JSON form).
  void SetSimulations(SimulationDictionary simulations) { simulations_ = std::move(simulations); }
  // Independent of SetSimulations: neither checks the other, so the pointer passed here has to be
  // the one in the dictionary for DisposeSimulation to recognise it as active.
  void SetActiveSimulation(SimulationPtr simulation) { active_ = std::move(simulation); }
  void LoadSave(const SimulationController& loaded) override;
  bool CreateSimulation(const std::string& id, bool active) override;
  void DisposeSimulation(const std::string& id) override;
  void SetActive(const std::string& id) override;
  SimulationPtr GetSimulation(const std::string& id) const override;
  std::vector<SimulationPtr> GetAllSimulation() const override;
  void Dispose() override;

 private:
  std::shared_ptr<const SimulationFactory> factory_;
  std::shared_ptr<const INodeLookup> nodeFactoryCollection_;
  std::shared_ptr<const IManagerLookup> managerCollection_;
  SimulationDictionary simulations_;
  // Null until a simulation is made active; compared by pointer, not by id.
  SimulationPtr active_;
};

}  // namespace Velmora::Mintwell

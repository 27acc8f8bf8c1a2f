/*
 * Creates, finds and disposes simulations by stage id and remembers which one is active. The
 * factory gives each new simulation the same clock and loop, so pausing one also halts the time
 * the others read. The active simulation is held by a second shared pointer beside the dictionary,
 * so removing an entry does not by itself release it.
 */
#include "Platform/Core/Log.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Runtime/SimulationImpl.h"

namespace Velmora::Mintwell {

SimulationPtr SimulationFactory::Create(const std::string& stageId) const {
  return std::make_shared<SimulationImpl>(stageId, clock_, loop_);
}

SimulationControllerImpl::SimulationControllerImpl(std::shared_ptr<const SimulationFactory> factory)
    : factory_(std::move(factory)) {}

SimulationControllerImpl::~SimulationControllerImpl() = default;

void SimulationControllerImpl::LoadSave(const SimulationController& loaded) {
  Velmora::Platform::Log::Information("Loading Simulation Save... " +
                                      std::to_string(loaded.Simulations().Count()) + " Simulations...");
  // Built apart from simulations_, so the source stays whole while it is read; the simulations
  // themselves are shared, not cloned.
  SimulationDictionary taken;
  for (const auto& [id, simulation] : loaded.Simulations()) taken.Add(id, simulation);
  simulations_ = std::move(taken);
  active_ = loaded.Active();
}

bool SimulationControllerImpl::CreateSimulation(const std::string& id, bool active) {
  if (simulations_.ContainsKey(id)) return false;
  SimulationPtr simulation = factory_->Create(id);
  simulations_.Add(id, simulation);
  if (active) active_ = simulation;
  return true;
}

void SimulationControllerImpl::DisposeSimulation(const std::string& id) {
  const SimulationPtr* found = simulations_.TryGetValue(id);
  if (!found) return;
  // The copy keeps the simulation alive until after Remove, whatever a subscriber does when
  // Dispose completes the frame stream.
  const SimulationPtr simulation = *found;
  if (active_ == simulation) active_.reset();
  simulation->Dispose();
  simulations_.Remove(id);
}

// An unknown id leaves the current active simulation in place.
void SimulationControllerImpl::SetActive(const std::string& id) {
  if (const SimulationPtr* found = simulations_.TryGetValue(id)) active_ = *found;
}

SimulationPtr SimulationControllerImpl::GetSimulation(const std::string& id) const {
  const SimulationPtr* found = simulations_.TryGetValue(id);
  return found ? *found : nullptr;
}

std::vector<SimulationPtr> SimulationControllerImpl::GetAllSimulation() const {
  return simulations_.Values();
}

void SimulationControllerImpl::Dispose() {
  for (const auto& [id, simulation] : simulations_) simulation->Dispose();
  simulations_.Clear();
}

}  // namespace Velmora::Mintwell

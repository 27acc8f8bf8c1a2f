#pragma once
// Small stand-ins for stages: a simulation that earns a flat rate scaled by its sink's
// conversion rate, and a simulation controller over a list of them.
#include <memory>
#include <string>
#include <vector>

#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Mintwell::Testing {

using Velmora::Platform::BigInteger;

// A stage that earns `perSecond` times its sink's conversion rate, and counts the time it is
// advanced by. Its roots are the sink and any managed node the test adds.
class FlatRateSimulation final : public Simulation {
 public:
  FlatRateSimulation(std::string id, int64_t perSecond) : id_(std::move(id)), perSecond_(perSecond) {
    sink_->SetAttributes(MakeAttributeSet({{AttributeKeys::CONVERSION_RATE, NumberUtil::SCALE}}));
    roots_.push_back(sink_);
  }
  Velmora::Platform::Observable<SimFrameStats> StartSim() override { return {}; }
  Velmora::Platform::Observable<SimFrameStats> StartSim(int64_t) override { return {}; }
  void PauseSim(bool) override {}
  void StopSim() override {}
  const std::string& SimulationID() const override { return id_; }
  void SetSimulationID(std::string id) override { id_ = std::move(id); }
  const std::vector<NodePtr>& Registrations() const override { return roots_; }
  void RegisterRootNode(const NodePtr& node) override { roots_.push_back(node); }
  void UnRegisterRootNode(const NodePtr&) override {}
  BigInteger CalculateIdleCash(int64_t durationMs) override {
    const BigInteger& rate = sink_->Attributes()->Item(AttributeKeys::CONVERSION_RATE)->CurrentValue();
    return BigInteger(perSecond_) * BigInteger(durationMs) / BigInteger(1000) * rate /
           BigInteger(NumberUtil::SCALE);
  }
  BigInteger CalculateInstantCashRate(int64_t durationMs) override { return CalculateIdleCash(durationMs); }
  void TimeElapsed(int64_t durationMs) override { elapsed += durationMs; }
  void Dispose() override {}

  const std::shared_ptr<BaseNode>& Sink() const { return sink_; }
  int64_t elapsed = 0;

 private:
  std::string id_;
  int64_t perSecond_;
  std::shared_ptr<BaseNode> sink_ = std::make_shared<BaseNode>();
  std::vector<NodePtr> roots_;
};

// A simulation controller over the fakes, with an active stage of the test's choice.
class FakeSimulations final : public SimulationController {
 public:
  const SimulationDictionary& Simulations() const override { return all; }
  std::shared_ptr<const INodeLookup> FactoryCollection() const override { return nullptr; }
  std::shared_ptr<const IManagerLookup> ManagerCollection() const override { return nullptr; }
  const SimulationPtr& Active() const override { return active; }
  void LoadSave(const SimulationController&) override {}
  bool CreateSimulation(const std::string&, bool) override { return false; }
  void DisposeSimulation(const std::string&) override {}
  void SetActive(const std::string& id) override { active = GetSimulation(id); }
  SimulationPtr GetSimulation(const std::string& id) const override {
    const SimulationPtr* found = all.TryGetValue(id);
    return found ? *found : nullptr;
  }
  std::vector<SimulationPtr> GetAllSimulation() const override { return all.Values(); }
  void Dispose() override {}
  void SetSimulations(const SimulationPtr& sim) { all.Add(sim->SimulationID(), sim); }
  SimulationDictionary all;
  SimulationPtr active;
};

}  // namespace Velmora::Mintwell::Testing

#pragma once
// Stage prestige: a stage's factory starts over in exchange for a permanent income ability on
// its sink and a premium-currency reward. The level lives in the stage container's saved data
// and the ability in the boost registry, so this controller keeps no state of its own.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Simulation/Factory/INodeFactory.h"

namespace Velmora::Mintwell {

class AnalyticsEventController;
class BaseNodeFactoryCollection;
class BoostController;
class DataManager;
class InventoryManager;
class ManagerCollection;
class NodeBarrierController;
class SimulationController;
class StageContainerController;

class PrestigeController : public IPrestigeMultiplierSource {
 public:
  static constexpr const char* PRESTIGE_GROUP = "Prestige";

  PrestigeController(std::shared_ptr<const DataManager> dataManager,
                     std::shared_ptr<InventoryManager> inventoryManager,
                     std::shared_ptr<BoostController> boostController,
                     std::shared_ptr<const SimulationController> simulationController,
                     std::shared_ptr<StageContainerController> stageContainerController,
                     std::shared_ptr<ManagerCollection> managerCollection,
                     std::shared_ptr<BaseNodeFactoryCollection> nodeFactoryCollection,
                     std::shared_ptr<NodeBarrierController> nodeBarrierController,
                     std::shared_ptr<AnalyticsEventController> analyticsEventController);
  PrestigeController(const PrestigeController&) = delete;
  PrestigeController& operator=(const PrestigeController&) = delete;

  // Emits the id of each stage after a successful prestige.
  Velmora::Platform::Observable<std::string> StagePrestiged() const {
    return stagePrestigeSubject_.AsObservable();
  }

  int32_t GetPrestigeLevel(const std::string& stageId) const;
  // The next level's price scaled by "Stage.PrestigeMultiplier"; -1 at the last level.
  Velmora::Platform::BigInteger GetPrestigeCost(const std::string& stageId) const;
  bool IsPrestigeAffordable(const std::string& stageId) const;
  // The first effect's value of the current level's ability, as a float.
  float GetPrestigeMultiplier(const std::string& stageId) const override;
  static std::string GetPrestigeBoostId(const std::string& stageId) { return "prestige_" + stageId; }

  // False, changing nothing, when the next level is missing or cannot be paid.
  bool PrestigeStage(const std::string& stageId);
  // Replaces the stage's prestige ability with the one of `level`; nothing without a root node.
  void ApplyPrestigeMultiplier(const std::string& stageId, int32_t level);
  // Every machine back to its start, the stage's managers fired (super managers unassigned)
  // and its barrier countdowns cleared.
  void ResetSimulation(const std::string& stageId);

 private:
  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<InventoryManager> inventoryManager_;
  std::shared_ptr<BoostController> boostController_;
  std::shared_ptr<const SimulationController> simulationController_;
  std::shared_ptr<StageContainerController> stageContainerController_;
  std::shared_ptr<ManagerCollection> managerCollection_;
  std::shared_ptr<BaseNodeFactoryCollection> nodeFactoryCollection_;
  std::shared_ptr<NodeBarrierController> nodeBarrierController_;
  std::shared_ptr<AnalyticsEventController> analyticsEventController_;
  Velmora::Platform::Subject<std::string> stagePrestigeSubject_;
};

}  // namespace Velmora::Mintwell

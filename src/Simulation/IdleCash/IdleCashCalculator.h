#pragma once
// Pays the stages that are not on screen. Every simulation but the active one is advanced once
// a second and earns an estimate of what it would have delivered, kept in the wallet under
// "<stageId>_idle" until collected. After an absence every stage is caught up in chunks that
// end where a manager skill, a manager loan or a boost runs out, within the two limits of the
// general settings.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/IdleCash/IOfflineCountdowns.h"
#include "Simulation/IdleCash/IdleCashSettings.h"
#include "Simulation/Inventory/Inventory.h"
#include "Simulation/Runtime/SimFrameStats.h"
#include "Simulation/Runtime/Simulation.h"

namespace Velmora::Mintwell {

class Atlas;
class GlobalAttributesContainer;
class IDesignData;
class InventoryManager;
class Map;
class SimulationController;

class IdleCashCalculator : public Velmora::Platform::IInitializable {
 public:
  using BigInteger = Velmora::Platform::BigInteger;
  using IdleCashByKey = Velmora::Platform::OrderedDictionary<std::string, BigInteger>;
  using ReplaceEvent = IReadOnlyInventory<BigInteger>::ReplaceEvent;

  // The game clock's streams, its time and the game-time scheduler that cuts the one-second
  // windows. The catch-up replays an absence that ended at the game clock's now.
  struct Clock {
    Velmora::Platform::Observable<FrameStats> frameData;
    Velmora::Platform::Observable<FrameStats> offlineTime;
    Velmora::Platform::IScheduler* scheduler = nullptr;
    std::function<UtcTime()> now;
  };

  IdleCashCalculator(std::shared_ptr<IOfflineBoosts> boostController, Clock gameTimeManager,
                     std::shared_ptr<const SimulationController> simulationController,
                     std::shared_ptr<InventoryManager> inventoryManager,
                     std::shared_ptr<const IDesignData> dataManager,
                     std::function<IdleCashSettings()> generalSettings,
                     std::shared_ptr<const GlobalAttributesContainer> globalAttributesContainer,
                     std::shared_ptr<IOfflineAdBoost> adBoostController,
                     std::shared_ptr<IOfflineManagers> managerCollection);
  IdleCashCalculator(const IdleCashCalculator&) = delete;
  IdleCashCalculator& operator=(const IdleCashCalculator&) = delete;

  // The container's initialise step: subscribes the one-second tick and the offline handler.
  void Initialize() override;

  static std::string GetIdleCashId(const Simulation& sim) { return sim.SimulationID() + "_idle"; }
  BigInteger GetIdleCash(const Simulation& sim, bool isAdBoosted) const;
  // Milliseconds the stage needs at its present rate to earn what waits; 0 at a zero rate.
  int64_t GetIdleTime(Simulation& sim) const;

  // Pays the waiting idle cash (multiplied after a video) into the stage currency and clears
  // the entry. A stage without design data throws before it is paid.
  BigInteger CollectIdleCash(Simulation& simulation, bool isAdBoosted);
  BigInteger CollectIdleCash(const std::vector<SimulationPtr>& simulations, bool isAdBoosted);
  BigInteger CollectIdleCash(const Map& map, bool isAdBoosted);
  BigInteger CollectIdleCash(const Atlas& atlas, bool isAdBoosted);
  BigInteger CollectIdleCash(const std::string& mapId, bool isAdBoosted);

  // Catches the simulations up by the `duration` ms that ended now; the idle cash credited to
  // each, by idle key.
  IdleCashByKey HandleOfflineTimeElapsedAndCalculateIdleCash(const std::vector<SimulationPtr>& simulations,
                                                             int64_t duration);
  BigInteger CalculateIdleCashRate(const std::string& stageId, int64_t duration) const;

  // Fires whenever the stage's existing idle entry is set, even to the same value.
  Velmora::Platform::Observable<ReplaceEvent> ObserveIdleCashChange(const Simulation& sim) const;

 private:
  void Tick(int64_t ms);
  BigInteger CalculateIdleCashRate(Simulation& sim, int64_t duration) const;
  void AddIdleCash(const Simulation& sim, const BigInteger& idleCash);
  void ConsumeIdleCash(const Simulation& sim);
  int64_t NextChunk(const std::vector<SimulationPtr>& simulations, int64_t remaining, UtcTime now) const;
  std::vector<SimulationPtr> SimulationsOf(const Map& map) const;

  std::shared_ptr<IOfflineBoosts> boostController_;
  Clock gameTimeManager_;
  std::shared_ptr<const SimulationController> simulationController_;
  std::shared_ptr<InventoryManager> inventoryManager_;
  std::shared_ptr<const IDesignData> dataManager_;
  std::function<IdleCashSettings()> generalSettings_;
  std::shared_ptr<const GlobalAttributesContainer> globalAttributesContainer_;
  std::shared_ptr<IOfflineAdBoost> adBoostController_;
  std::shared_ptr<IOfflineManagers> managerCollection_;
  Velmora::Platform::CompositeDisposable disposables_;
};

}  // namespace Velmora::Mintwell

#pragma once
// The barriers that keep stage nodes (new floors) closed. A barrier is not started (no record),
// removing (a record that is not unlocked, with a countdown that may have reached 0) or
// removed (an unlocked record, no countdown). Callers pay the cost and scale the duration;
// this only keeps the state and the countdown.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Barriers/ICountdownTimerManager.h"
#include "Simulation/Design/Barrier.h"
#include "Simulation/Design/IDesignData.h"

namespace Velmora::Mintwell {

class NodeBarrierController {
 public:
  struct BarrierData {
    bool unlocked = false;

    friend bool operator==(const BarrierData&, const BarrierData&) = default;
  };
  using BarrierDataMap = Velmora::Platform::OrderedDictionary<std::string, BarrierData>;
  using CountdownMap = Velmora::Platform::OrderedDictionary<std::string, int64_t>;

  NodeBarrierController(std::shared_ptr<ICountdownTimerManager> countdownTimerManager,
                        std::shared_ptr<const IDesignData> dataManager);

  // Starts the countdown of `duration` ms; a duration <= 0, or a barrier already removing or
  // removed, changes nothing.
  void StartBarrierRemoval(const std::string& stageId, const std::string& nodeId, int64_t duration);
  // False when the barrier has no countdown. A remaining time below 0 is set as 0.
  bool UpdateBarrierRemovalDuration(const std::string& stageId, const std::string& nodeId,
                                    int64_t remainingDuration);
  // The countdown's remaining ms; -1 when there is none.
  int64_t GetBarrierRemovalDuration(const std::string& stageId, const std::string& nodeId) const;
  // Whether RemoveBarrier would complete the removal: one started whose countdown has run out (or
  // gone).
  bool IsBarrierRemovalFinished(const std::string& stageId, const std::string& nodeId) const;
  // Completes a removal whose countdown has run out (or gone); otherwise changes nothing.
  void RemoveBarrier(const std::string& stageId, const std::string& nodeId);
  bool isBarrierUnlocked(const std::string& stageId, const std::string& nodeId) const;
  // Barrier key to remaining ms for every barrier being removed (0 when its countdown is gone).
  CountdownMap GetAllBarrierCountdownTimers() const;
  // Premium currency to finish now: remaining minutes / the barrier's superCashCostFactor,
  // truncated. ArgumentException for a factor that is not above 0.
  int32_t GetSuperCashBoostCost(const std::string& stageId, const std::string& nodeId,
                                const Barrier& barrier) const;
  // Every barrier of the stage's graph back to not started; an unknown stage does nothing.
  void ResetStage(const std::string& stageId);

  // Barrier key to record: the saved state, which the save reader replaces whole.
  BarrierDataMap data;

 private:
  static std::string GetKey(const std::string& stageId, const std::string& nodeId);
  static std::string GetCountdownTimerId(const std::string& key);

  std::shared_ptr<ICountdownTimerManager> countdownTimerManager_;
  std::shared_ptr<const IDesignData> dataManager_;
};

}  // namespace Velmora::Mintwell

/*
 * Tracks a removal in two places under one key: a record in data and a countdown in the timer
 * manager. StartBarrierRemoval creates both, RemoveBarrier marks the record unlocked and drops the
 * countdown, and ResetStage deletes both. A countdown reaching 0 unlocks nothing by itself;
 * someone has to call RemoveBarrier afterwards. A record whose countdown is missing counts as run
 * out, so the removal can still be completed.
 */
#include "Simulation/Barriers/NodeBarrierController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Mintwell {

using Velmora::Platform::Log;

NodeBarrierController::NodeBarrierController(std::shared_ptr<ICountdownTimerManager> countdownTimerManager,
                                             std::shared_ptr<const IDesignData> dataManager)
    : countdownTimerManager_(std::move(countdownTimerManager)), dataManager_(std::move(dataManager)) {}

// These keys are part of the saved data, so another format would no longer find existing records.
std::string NodeBarrierController::GetKey(const std::string& stageId, const std::string& nodeId) {
  return stageId + "_" + nodeId;
}

// The prefix sets barrier countdowns apart in a registry that holds others too: stage "s1" and
// node "n2" give "barrier_removal_s1_n2".
std::string NodeBarrierController::GetCountdownTimerId(const std::string& key) {
  return "barrier_removal_" + key;
}

void NodeBarrierController::StartBarrierRemoval(const std::string& stageId, const std::string& nodeId,
                                                int64_t duration) {
  if (duration <= 0) return;
  const std::string key = GetKey(stageId, nodeId);
  const std::string timerId = GetCountdownTimerId(key);
  // A second start must not restart a running countdown or undo a removal.
  if (data.ContainsKey(key) || countdownTimerManager_->Contains(timerId)) {
    Log::Warning("Barrier removal of " + key + " has already started");
    return;
  }
  // The countdown comes first: if adding it throws, no record is left behind that would read as a
  // finished removal.
  countdownTimerManager_->AddCountdownTimer(timerId, duration);
  data.Add(key, BarrierData{false});
}

bool NodeBarrierController::UpdateBarrierRemovalDuration(const std::string& stageId,
                                                         const std::string& nodeId,
                                                         int64_t remainingDuration) {
  const std::string timerId = GetCountdownTimerId(GetKey(stageId, nodeId));
  if (!countdownTimerManager_->Contains(timerId)) return false;
  // A video may shorten a countdown past its end; it rests at 0 like a run-down one, since
  // -1 means no countdown to the callers.
  countdownTimerManager_->SetCountdownTimerDuration(timerId, std::max<int64_t>(0, remainingDuration));
  return true;
}

int64_t NodeBarrierController::GetBarrierRemovalDuration(const std::string& stageId,
                                                         const std::string& nodeId) const {
  const std::string timerId = GetCountdownTimerId(GetKey(stageId, nodeId));
  if (!countdownTimerManager_->Contains(timerId)) return -1;
  return countdownTimerManager_->GetCountdownTimerDuration(timerId);
}

bool NodeBarrierController::IsBarrierRemovalFinished(const std::string& stageId,
                                                     const std::string& nodeId) const {
  const std::string key = GetKey(stageId, nodeId);
  // The record check is needed because the manager also reports 0 for an unknown id, which would
  // make a barrier that was never started look finished.
  return data.ContainsKey(key) &&
         countdownTimerManager_->GetCountdownTimerDuration(GetCountdownTimerId(key)) <= 0;
}

void NodeBarrierController::RemoveBarrier(const std::string& stageId, const std::string& nodeId) {
  if (!IsBarrierRemovalFinished(stageId, nodeId)) return;
  const std::string key = GetKey(stageId, nodeId);
  // The check above has proved that the record exists, so the pointer is not null.
  data.TryGetValue(key)->unlocked = true;
  countdownTimerManager_->RemoveCountdownTimer(GetCountdownTimerId(key));
}

bool NodeBarrierController::isBarrierUnlocked(const std::string& stageId, const std::string& nodeId) const {
  const BarrierData* record = data.TryGetValue(GetKey(stageId, nodeId));
  return record != nullptr && record->unlocked;
}

NodeBarrierController::CountdownMap NodeBarrierController::GetAllBarrierCountdownTimers() const {
  CountdownMap result;
  for (const auto& [key, record] : data) {
    // A removed barrier has no countdown and would be listed with 0, like one still waiting for
    // RemoveBarrier.
    if (!record.unlocked)
      result.Add(key, countdownTimerManager_->GetCountdownTimerDuration(GetCountdownTimerId(key)));
  }
  return result;
}

int32_t NodeBarrierController::GetSuperCashBoostCost(const std::string& stageId, const std::string& nodeId,
                                                     const Barrier& barrier) const {
  const float superCashCostFactor = barrier.SuperCashCostFactor();
  const int64_t remaining = GetBarrierRemovalDuration(stageId, nodeId);
  // Covers both -1 for no countdown and 0 for a run-down one. It precedes the factor check, so a
  // bad factor throws only while time remains; the negated comparison there refuses NaN as well.
  if (remaining <= 0) return 0;
  // A factor of 0 or below would make finishing cost nothing, infinitely much or pay the player.
  if (!(superCashCostFactor > 0)) {
    throw Velmora::Platform::ArgumentException("The barrier of " + GetKey(stageId, nodeId) +
                                               " has the super cash cost factor " +
                                               std::to_string(superCashCostFactor) + "; it must be above 0");
  }
  // 5,400,000 ms at factor 2 is 90 minutes / 2 = 45. At factor 1, 30,000 ms gives 0.5, which
  // truncates to a cost of 0.
  const float cost = static_cast<float>(remaining) / superCashCostFactor / 60000.0f;
  // As a float the int32 maximum rounds up to 2^31, so this catches every cost too large for the
  // cast, whose result would be undefined.
  if (cost >= static_cast<float>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(cost);
}

void NodeBarrierController::ResetStage(const std::string& stageId) {
  const auto stages = dataManager_->StageData();
  std::shared_ptr<Stage> stage;
  if (!stages || !stages->TryGetValue(stageId, stage) || !stage) return;
  // The nodes come from the design data, so a record for a node the stage does not list is left
  // alone.
  for (const std::string& nodeId : stage->Keys()) {
    const std::string key = GetKey(stageId, nodeId);
    // Both halves must go, since StartBarrierRemoval refuses to start while either one exists.
    countdownTimerManager_->RemoveCountdownTimer(GetCountdownTimerId(key));
    data.Remove(key);
  }
}

}  // namespace Velmora::Mintwell

#pragma once
// The registry of named countdowns. Every frame of the game clock and every absence it reports
// runs all of them down; they stop at zero and nothing here fires or removes them, the owner
// polls.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Simulation/Barriers/ICountdownTimerManager.h"

namespace Velmora::Mintwell {

class GameTimeManager;

class CountdownTimerManager final : public ICountdownTimerManager {
 public:
  // A detached registry with no clock (what the save reader fills).
  CountdownTimerManager() = default;
  // Runs down by the clock's frames and offline time for as long as this lives.
  explicit CountdownTimerManager(GameTimeManager& gameTimeManager);
  CountdownTimerManager(const CountdownTimerManager&) = delete;
  CountdownTimerManager& operator=(const CountdownTimerManager&) = delete;

  void AddCountdownTimer(const std::string& id, int64_t duration) override;
  void RemoveCountdownTimer(const std::string& id) override;
  int64_t GetCountdownTimerDuration(const std::string& id) const override;
  bool Contains(const std::string& id) const override;
  void SetCountdownTimerDuration(const std::string& id, int64_t newDuration) override;

  void TimeElapsed(int64_t timeElapsed);
  void OfflineTimeElapsed(int64_t timeElapsed);

  // Timer id to remaining milliseconds: the saved state, which the save reader replaces whole.
  std::map<std::string, int64_t> countdownTimers;

 private:
  void RunDown(int64_t timeElapsed);

  Velmora::Platform::CompositeDisposable disposables_;
};

}  // namespace Velmora::Mintwell

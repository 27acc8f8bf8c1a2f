/*
 * Keeps the remaining time of each timer under its id and lowers all of them by the spans the game
 * clock reports. Frame spans and offline spans arrive through two subscriptions and both end in
 * RunDown, so they count alike. The methods that take an id work directly on the same map.
 */
#include "Economy/Timers/CountdownTimerManager.h"

#include "Platform/Core/Exceptions.h"
#include "Simulation/Clock/GameTimeManager.h"

namespace Velmora::Mintwell {

CountdownTimerManager::CountdownTimerManager(GameTimeManager& gameTimeManager) {
  disposables_.Add(gameTimeManager.frameData().Subscribe(
      [this](const FrameStats& frame) { TimeElapsed(frame.FrameDelta); }));
  disposables_.Add(gameTimeManager.offlineTime().Subscribe(
      [this](const FrameStats& frame) { OfflineTimeElapsed(frame.FrameDelta); }));
}

void CountdownTimerManager::AddCountdownTimer(const std::string& id, int64_t duration) {
  // emplace leaves an existing entry as it is, so a duplicate id throws without resetting the
  // timer already running.
  if (!countdownTimers.emplace(id, duration).second) {
    throw Velmora::Platform::ArgumentException("A countdown timer with the id '" + id + "' already exists");
  }
}

void CountdownTimerManager::RemoveCountdownTimer(const std::string& id) { countdownTimers.erase(id); }

int64_t CountdownTimerManager::GetCountdownTimerDuration(const std::string& id) const {
  const auto it = countdownTimers.find(id);
  // An unknown id reads as 0, just like a finished timer; Contains tells the two apart.
  return it == countdownTimers.end() ? 0 : it->second;
}

bool CountdownTimerManager::Contains(const std::string& id) const { return countdownTimers.contains(id); }

void CountdownTimerManager::SetCountdownTimerDuration(const std::string& id, int64_t newDuration) {
  // An unknown id is ignored, not added.
  if (const auto it = countdownTimers.find(id); it != countdownTimers.end()) it->second = newDuration;
}

void CountdownTimerManager::TimeElapsed(int64_t timeElapsed) { RunDown(timeElapsed); }

void CountdownTimerManager::OfflineTimeElapsed(int64_t timeElapsed) { RunDown(timeElapsed); }

void CountdownTimerManager::RunDown(int64_t timeElapsed) {
  // Time never runs backwards for a countdown: a negative span would lengthen every timer.
  if (timeElapsed <= 0) return;
  for (auto& [id, remaining] : countdownTimers) {
    // Compared first so a huge span cannot overflow the subtraction.
    remaining = remaining <= timeElapsed ? 0 : remaining - timeElapsed;
  }
}

}  // namespace Velmora::Mintwell

#include "Simulation/Clock/GameTimeManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Mintwell {

using Velmora::Platform::DateTime;
using Velmora::Platform::Disposable;
using Velmora::Platform::Log;
using Velmora::Platform::Observable;
using Velmora::Platform::Observer;

namespace {

constexpr int64_t kNsPerMs = 1'000'000;
constexpr int64_t kTicksPerMs = 10'000;

}  // namespace

// What the frame loop keeps between fixed steps. Times are the provider's whole nanoseconds so
// a record keeps millisecond resolution however long the game runs.
struct GameTimeManager::LoopState {
  bool started = false;
  int64_t frameNum = 0;
  int64_t scheduledFrameTimeNs = 0;
  int64_t simStartTimeNs = 0;
  int64_t lastFrameMs = 0;
  int64_t simTime = 0;
  Observer<FrameStats> observer;
};

GameTimeManager::GameTimeManager(std::shared_ptr<ISimulationTimeProvider> timeProvider,
                                 std::shared_ptr<IGameTimeStoreFactory> gameSaveRefFactory,
                                 std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock,
                                 Velmora::Platform::GameLoop& loop)
    : timeProvider_(std::move(timeProvider)),
      gameSaveRefFactory_(std::move(gameSaveRefFactory)),
      utcClock_(std::move(utcClock)),
      loop_(loop),
      updateIntervalMs_(std::llround(loop.FixedDeltaTime() * 1000.0)) {
  if (!this->timeProvider_ || !this->gameSaveRefFactory_ || !this->utcClock_) {
    throw Velmora::Platform::ArgumentException(
        "GameTimeManager needs a time provider, a store factory and a UTC clock");
  }
}

GameTimeManager::~GameTimeManager() {
  quitSubscription_.Dispose();
  pauseSubscription_.Dispose();
  simObserver_.Dispose();
}

DateTime GameTimeManager::Now() const { return utcClock_->UtcNow(); }

void GameTimeManager::Initialize() {
  // A second loop would count every millisecond twice.
  if (gameSaveRef_)
    throw Velmora::Platform::InvalidOperationException("The game clock is already initialised");
  simThread_ = GameTimeLoop();
  simObserver_ = simThread_.Subscribe([this](const FrameStats& frame) { frameData_.OnNext(frame); });
  gameSaveRef_ = gameSaveRefFactory_->Create("GameTime");
  try {
    gameSaveRef_->Reload();
  } catch (const std::exception& error) {
    // The clock keeps running on an empty store; the next write replaces the unreadable file.
    Log::Exception(error, "The GameTime save could not be read");
  }
  LoadSave();
  pauseSubscription_ = loop_.SubscribePause([this](bool paused) {
    if (paused) {
      WriteSave();
    } else {
      HandleOfflineTimeElapsed();
    }
  });
  quitSubscription_ = loop_.SubscribeQuit([this] { WriteSave(); });
}

Observable<FrameStats> GameTimeManager::GameTimeLoop() {
  return Observable<FrameStats>::Create([this](Observer<FrameStats> observer) {
    auto state = std::make_shared<LoopState>();
    state->observer = std::move(observer);
    return loop_.SubscribeFixedUpdate([this, state] { Step(*state); });
  });
}

void GameTimeManager::Step(LoopState& state) {
  const int64_t t = timeProvider_->GetTimeNanoseconds();
  if (!state.started) {
    state.started = true;
    state.scheduledFrameTimeNs = std::max<int64_t>(0, t - updateIntervalMs_ * kNsPerMs);
    state.simStartTimeNs = t;
    dateTime_ = Now();
  }
  // Not due while more than half a millisecond short, as whole milliseconds rounded half away
  // from zero would say.
  if (t - state.scheduledFrameTimeNs <= -kNsPerMs / 2) return;
  ++state.frameNum;
  state.scheduledFrameTimeNs = t + updateIntervalMs_ * kNsPerMs;
  // Measured from the start, so time of a step that publishes nothing goes into the next record.
  const int64_t elapsed = (t - state.simStartTimeNs) / kNsPerMs;
  const int64_t diff = elapsed - state.lastFrameMs;
  if (isPaused_ || diff < 1) return;
  state.lastFrameMs = elapsed;
  state.simTime += diff;
  state.observer.OnNext(FrameStats(state.frameNum, state.simTime, diff));
  const DateTime now = Now();
  // Only a later date is a new day: a clock set back must not restart the day's counters.
  if (now.Date() > dateTime_.Date()) newDay_.OnNext({});
  dateTime_ = now;
  accumulatedSessionTime += diff;
}

void GameTimeManager::HandleOfflineTimeElapsed() {
  const DateTime now = Now();
  const DateTime last = ReadLastOnlineTime().value_or(now);
  // A clock set back would give a negative absence, which would lengthen countdowns and take
  // income away: it counts as no time away.
  const int64_t offline = std::max<int64_t>(0, (now.Ticks() - last.Ticks()) / kTicksPerMs);
  offlineTime_.OnNext(FrameStats(0, 0, offline));
  if (now.Date() > last.Date()) newDay_.OnNext({});
  // The frames that follow compare with now, so a return on a later day is one new day.
  dateTime_ = now;
  WriteSave();
}

std::optional<DateTime> GameTimeManager::ReadLastOnlineTime() {
  if (!gameSaveRef_ || !gameSaveRef_->ContainsKey(LAST_ONLINE_TIME_KEY)) return std::nullopt;
  try {
    return DateTime::FromBinary(gameSaveRef_->ReadInt64(LAST_ONLINE_TIME_KEY));
  } catch (const std::exception& error) {
    Log::Warning(std::string("The stored LAST_ONLINE_TIME could not be read (") + error.what() +
                 "); counting no time away");
    return std::nullopt;
  }
}

void GameTimeManager::LoadSave() {
  accumulatedSessionTime = 0;
  if (!gameSaveRef_->ContainsKey(ACCUMULATED_SESSION_TIME_KEY)) return;
  try {
    accumulatedSessionTime = gameSaveRef_->ReadInt64(ACCUMULATED_SESSION_TIME_KEY);
  } catch (const std::exception& error) {
    Log::Warning(std::string("The stored ACCUMULATED_SESSION_TIME could not be read (") + error.what() +
                 "); play time starts at 0");
  }
}

void GameTimeManager::WriteSave() {
  if (!gameSaveRef_) return;
  gameSaveRef_->WriteInt64(LAST_ONLINE_TIME_KEY, Now().ToBinary());
  Log::Information("Accumulated session time: " + std::to_string(accumulatedSessionTime) + " ms");
  gameSaveRef_->WriteInt64(ACCUMULATED_SESSION_TIME_KEY, accumulatedSessionTime);
  try {
    gameSaveRef_->Commit();
  } catch (const std::exception& error) {
    // A clock that cannot save keeps running; the next pause or quit tries again.
    Log::Exception(error, "The GameTime save could not be written");
  }
}

}  // namespace Velmora::Mintwell

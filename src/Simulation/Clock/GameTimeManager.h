#pragma once
// The game clock of everything outside the node graphs: frame records of whole milliseconds
// on the fixed step, the time spent away, the start of a new UTC day, and the play time. It
// keeps the last time it saw the game running, with the play time, in its own "GameTime" store.
#include <cstdint>
#include <memory>
#include <optional>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Time/DateTime.h"
#include "Platform/Time/UtcClock.h"
#include "Simulation/Clock/IGameTimeStore.h"
#include "Simulation/Runtime/ISimulationTimeProvider.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Mintwell {

class GameTimeManager : public Velmora::Platform::IInitializable {
 public:
  static constexpr const char* LAST_ONLINE_TIME_KEY = "LAST_ONLINE_TIME";
  static constexpr const char* ACCUMULATED_SESSION_TIME_KEY = "ACCUMULATED_SESSION_TIME";

  // Reads the loop's fixed step once; the streams exist from here on, before Initialize.
  GameTimeManager(std::shared_ptr<ISimulationTimeProvider> timeProvider,
                  std::shared_ptr<IGameTimeStoreFactory> gameSaveRefFactory,
                  std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock,
                  Velmora::Platform::GameLoop& loop);
  GameTimeManager(const GameTimeManager&) = delete;
  GameTimeManager& operator=(const GameTimeManager&) = delete;
  ~GameTimeManager() override;

  // The device's clock in UTC: the time base of every date of the economy.
  Velmora::Platform::DateTime Now() const;

  const Velmora::Platform::Subject<FrameStats>& frameData() const { return frameData_; }
  // Others may push an absence too (the debug menu pushes a whole day).
  Velmora::Platform::Subject<FrameStats>& offlineTime() { return offlineTime_; }
  const Velmora::Platform::Subject<FrameStats>& offlineTime() const { return offlineTime_; }
  const Velmora::Platform::Subject<Velmora::Platform::Unit>& newDay() const { return newDay_; }

  // While set, the loop publishes nothing; the time it measured goes into the next record.
  bool isPaused() const { return isPaused_; }
  void SetIsPaused(bool paused) { isPaused_ = paused; }

  // Starts the frame loop, reads the store and follows the app's pause, resume and quit.
  // InvalidOperationException when called twice.
  void Initialize() override;
  // Publishes the time since "LAST_ONLINE_TIME" was written (never below 0) and writes the store.
  void HandleOfflineTimeElapsed();

  // Play time in ms over the life of the save.
  int64_t accumulatedSessionTime = 0;

 private:
  struct LoopState;

  void LoadSave();
  void WriteSave();
  Velmora::Platform::Observable<FrameStats> GameTimeLoop();
  void Step(LoopState& state);
  std::optional<Velmora::Platform::DateTime> ReadLastOnlineTime();

  std::shared_ptr<ISimulationTimeProvider> timeProvider_;
  std::shared_ptr<IGameTimeStoreFactory> gameSaveRefFactory_;
  std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock_;
  Velmora::Platform::GameLoop& loop_;
  int64_t updateIntervalMs_;
  Velmora::Platform::Observable<FrameStats> simThread_;
  Velmora::Platform::Disposable simObserver_;
  std::shared_ptr<IGameTimeStore> gameSaveRef_;
  Velmora::Platform::Subject<FrameStats> frameData_;
  Velmora::Platform::Subject<FrameStats> offlineTime_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> newDay_;
  bool isPaused_ = false;
  // UTC time of the last date check, by the frames or by the offline check.
  Velmora::Platform::DateTime dateTime_;
  Velmora::Platform::Disposable pauseSubscription_;
  Velmora::Platform::Disposable quitSubscription_;
};

}  // namespace Velmora::Mintwell

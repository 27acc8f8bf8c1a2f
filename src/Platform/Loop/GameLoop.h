#pragma once
// The engine's main loop: one frame per call of Frame(), running, in this order, the actions
// posted to the main thread, every fixed step that fits the frame's game time, the due timers
// of the game-time scheduler, the task waits, Update and LateUpdate. Everything runs on the
// thread that made the loop. A driver (HeadlessDriver in tests, RealtimeDriver in the game)
// decides how long each frame is.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Loop/CallbackList.h"
#include "Platform/Loop/GameTimeScheduler.h"
#include "Platform/Loop/LoopWait.h"
#include "Platform/Loop/MainThreadDispatcher.h"
#include "Platform/Loop/WorkerPool.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

namespace Velmora::Platform {

class GameLoop {
 public:
  static constexpr double DefaultFixedDeltaTime = 0.02;

  // The newest loop becomes the current one (what task waits run on) until it is destroyed.
  explicit GameLoop(double fixedDeltaTime = DefaultFixedDeltaTime);
  // Shuts down (below) if that has not happened yet.
  ~GameLoop();
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;

  static GameLoop* Current();

  // --- Driving ---
  // Runs one frame of deltaSeconds of real time. Does nothing while paused or after Quit.
  // Main thread only, and not from inside a frame (InvalidOperationException).
  void Frame(double deltaSeconds);
  // Runs exactly one fixed step outside a frame, moving game time up to it (tests and tools).
  void AdvanceFixedStep();

  // --- Time ---
  // Length of a fixed step in seconds. Changing it keeps the fixed time reached so far.
  double FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(double seconds);
  // Game time of the current (last run) fixed step: a step count times the step length, so it
  // never drifts however many steps run.
  double FixedTime() const;
  std::int64_t FixedStepCount() const { return fixedStepCount_; }
  // Game time at the start of the current frame (scaled).
  double Time() const { return time_; }
  double DeltaTime() const { return deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Real time summed over the frames run: the time scale does not change it, and time spent
  // paused (when no frames run) is not in it.
  double RealtimeSinceStartup() const { return realtime_; }
  // Frames started so far (the first frame is 1).
  std::int64_t FrameCount() const { return frameCount_; }
  // Scales game time (fixed steps, Time, DeltaTime, game-time delays), not real time.
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale);

  // --- Application state ---
  // The app goes to the background (true) or comes back (false); subscribers hear changes only.
  void Pause(bool paused);
  bool IsPaused() const { return paused_; }
  // Ends the loop: subscribers hear it once, later frames do nothing.
  void Quit();
  // Any thread, or a signal handler (it only sets a flag): the next frame, or the next Frame call
  // while paused, quits as Quit does.
  void RequestQuit() noexcept { quitRequested_.store(true); }
  bool IsQuitting() const { return quitting_; }
  // The player asks to leave without quitting (the back key): whoever shows the app moves it to
  // the background (a desktop window minimises). Nothing happens when nobody shows it.
  void MoveToBackground();
  Disposable SubscribePause(std::function<void(bool)> handler);
  Disposable SubscribeQuit(std::function<void()> handler);
  Disposable SubscribeMoveToBackground(std::function<void()> handler);

  // --- Per-frame callbacks, in subscription order. One added during its phase first runs at
  // the next pass; one disposed during its phase is skipped. A callback that throws is logged.
  Disposable SubscribeFixedUpdate(std::function<void()> callback);
  Disposable SubscribeUpdate(std::function<void()> callback);
  Disposable SubscribeLateUpdate(std::function<void()> callback);

  // The same phases and signals as streams (a subscription is a callback above).
  Observable<Unit> EveryFixedUpdate() const;
  Observable<Unit> EveryUpdate() const;
  Observable<Unit> EveryLateUpdate() const;
  Observable<bool> OnApplicationPause() const;
  Observable<Unit> OnApplicationQuit() const;

  // --- Services ---
  MainThreadDispatcher& Dispatcher() { return dispatcher_; }
  WorkerPool& Workers() { return workers_; }
  // Timers on game time (IScheduler::Now is Time()).
  GameTimeScheduler& Scheduler() { return scheduler_; }

  // Joins the workers, runs their pending resumptions and ends every remaining wait as
  // cancelled, so no task is left hanging; later waits end cancelled at once, later frames do
  // nothing. Whoever owns the objects the tasks belong to calls it before those end, so the
  // tasks unwind while their objects still live. Runs once; main thread only.
  void Shutdown();

  // --- Task waits (Platform/Tasks) ---
  // The wait is checked from the next poll on; while shutting down it is abandoned at once.
  void AddWait(LoopWait& wait);
  bool IsShuttingDown() const { return shuttingDown_; }
  // Any thread: blocks until the loop starts shutting down (for work that must see the loop go).
  void WaitUntilShuttingDown() const { shuttingDown_.wait(false); }

 private:
  struct FrameScope;
  void CheckCanStep() const;
  void RunFixedStep();
  void PollWaits();

  double fixedDeltaTime_;
  double fixedTimeOrigin_ = 0.0;  // fixed time when the step length last changed
  std::int64_t stepsSinceOrigin_ = 0;
  std::int64_t fixedStepCount_ = 0;
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double realtime_ = 0.0;
  std::int64_t frameCount_ = 0;
  double timeScale_ = 1.0;
  bool paused_ = false;
  bool quitting_ = false;
  std::atomic<bool> quitRequested_ = false;
  std::atomic<bool> shuttingDown_ = false;
  bool inFrame_ = false;

  MainThreadDispatcher dispatcher_;
  GameTimeScheduler scheduler_;
  std::shared_ptr<Detail::BasicCallbackList<>> fixedUpdate_;
  std::shared_ptr<Detail::BasicCallbackList<>> update_;
  std::shared_ptr<Detail::BasicCallbackList<>> lateUpdate_;
  std::shared_ptr<Detail::BasicCallbackList<bool>> pause_;
  std::shared_ptr<Detail::BasicCallbackList<>> quit_;
  std::shared_ptr<Detail::BasicCallbackList<>> background_;
  std::vector<LoopWait*> waits_;
  WorkerPool workers_;
  GameLoop* previous_;
};

}  // namespace Velmora::Platform

/*
 * Advances game time one frame at a time and walks the phases in a fixed order over callback
 * lists, the scheduler, the dispatcher and the polled waits. Fixed time is computed from a step
 * count, and each frame catches it up with game time. Pause, quit and shutdown are flags tested
 * before a frame begins, so a change made by a callback lets the running frame go on, except that
 * a quit stops further fixed steps. The destructor runs the shutdown while the members still
 * exist.
 */
#include "Platform/Loop/GameLoop.h"

#include <cmath>
#include <string>
#include <utility>

#include "Platform/Core/Exceptions.h"
#include "Platform/Loop/TimeTolerance.h"

namespace Velmora::Platform {

namespace {

GameLoop* currentLoop = nullptr;

// Holds the list weakly, so a stream kept after the loop has gone does not keep its callbacks
// alive; subscribing then emits nothing.
Observable<Unit> StreamOf(const std::shared_ptr<Detail::BasicCallbackList<>>& list) {
  std::weak_ptr<Detail::BasicCallbackList<>> weak = list;
  return Observable<Unit>::Create([weak](Observer<Unit> observer) {
    auto lockedList = weak.lock();
    if (!lockedList) return Disposable::Empty();
    return lockedList->Add([observer = std::move(observer)] { observer.OnNext(Unit{}); });
  });
}

// Infinity must be refused too: an infinite game time would keep the fixed step loop in Frame
// running without end.
bool IsFiniteNonNegative(double value) { return std::isfinite(value) && value >= 0.0; }

std::string Number(double value) { return std::to_string(value); }

}  // namespace

GameLoop::GameLoop(double fixedDeltaTime)
    : fixedDeltaTime_(DefaultFixedDeltaTime),
      scheduler_(*this),
      fixedUpdate_(std::make_shared<Detail::BasicCallbackList<>>("FixedUpdate")),
      update_(std::make_shared<Detail::BasicCallbackList<>>("Update")),
      lateUpdate_(std::make_shared<Detail::BasicCallbackList<>>("LateUpdate")),
      pause_(std::make_shared<Detail::BasicCallbackList<bool>>("Pause handler")),
      quit_(std::make_shared<Detail::BasicCallbackList<>>("Quit handler")),
      background_(std::make_shared<Detail::BasicCallbackList<>>("Background handler")),
      previous_(currentLoop) {
  // The setter checks the argument and first reads FixedTime(), which is why the step length
  // already holds the default here.
  SetFixedDeltaTime(fixedDeltaTime);
  currentLoop = this;
}

GameLoop::~GameLoop() {
  Shutdown();
  if (currentLoop == this) currentLoop = previous_;
}

void GameLoop::Shutdown() {
  if (shuttingDown_.exchange(true)) return;
  shuttingDown_.notify_all();
  workers_.Stop();  // every worker job ends and posts its resumption
  // Repeats because a resumed task may post another continuation. The wait list is swapped out
  // first, so whatever an abandoned wait triggers cannot change the vector being walked.
  while (dispatcher_.PendingCount() > 0 || !waits_.empty()) {
    dispatcher_.RunContinuationsForShutdown();
    auto waits = std::exchange(waits_, {});
    for (LoopWait* wait : waits) {
      if (wait) wait->Abandon();
    }
  }
}

GameLoop* GameLoop::Current() { return currentLoop; }

void GameLoop::CheckCanStep() const {
  if (!dispatcher_.IsMainThread())
    throw InvalidOperationException("The game loop runs only on the thread that made it");
  // A nested frame would run the phases inside themselves and shift the lists they walk.
  if (inFrame_) throw InvalidOperationException("A frame cannot start inside another frame");
}

// Clears the flag even when an exception leaves the frame; otherwise every later frame would be
// refused as nested.
struct GameLoop::FrameScope {
  explicit FrameScope(bool& flag) : flag(flag) { flag = true; }
  ~FrameScope() { flag = false; }
  bool& flag;
};

void GameLoop::SetFixedDeltaTime(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) {
    throw ArgumentOutOfRangeException("Fixed step length must be a positive number of seconds: " +
                                      Number(seconds));
  }
  // Read before the count and length change. After 10 steps of 0.02 the origin becomes 0.2, so
  // with a new length of 0.05 the next step lands on 0.25.
  fixedTimeOrigin_ = FixedTime();
  stepsSinceOrigin_ = 0;
  fixedDeltaTime_ = seconds;
}

double GameLoop::FixedTime() const {
  return fixedTimeOrigin_ + static_cast<double>(stepsSinceOrigin_) * fixedDeltaTime_;
}

void GameLoop::SetTimeScale(double scale) {
  if (!IsFiniteNonNegative(scale))
    throw ArgumentOutOfRangeException("Time scale must be 0 or more: " + Number(scale));
  timeScale_ = scale;
}

// With steps of 0.02, a first frame of 0.05 runs the steps at 0.02 and 0.04; a second one reaches
// 0.1 and runs 0.06, 0.08 and 0.1. The tolerance keeps rounding from pushing that last step into
// the next frame.
void GameLoop::Frame(double deltaSeconds) {
  CheckCanStep();
  if (!IsFiniteNonNegative(deltaSeconds)) {
    throw ArgumentOutOfRangeException("Frame time must be 0 or more seconds: " + Number(deltaSeconds));
  }
  // Comes before the pause test, so a requested quit also takes effect while paused.
  if (quitRequested_.exchange(false)) Quit();
  if (paused_ || quitting_ || shuttingDown_) return;
  FrameScope scope(inFrame_);

  ++frameCount_;
  unscaledDeltaTime_ = deltaSeconds;
  realtime_ += deltaSeconds;
  deltaTime_ = deltaSeconds * timeScale_;
  time_ += deltaTime_;

  dispatcher_.Drain();
  while (FixedTime() + fixedDeltaTime_ <= time_ + Detail::kTimeTolerance && !quitting_) RunFixedStep();
  scheduler_.RunDue();
  PollWaits();
  update_->Invoke();
  lateUpdate_->Invoke();
}

void GameLoop::AdvanceFixedStep() {
  CheckCanStep();
  if (paused_ || quitting_ || shuttingDown_) return;
  FrameScope scope(inFrame_);
  RunFixedStep();
  // Without this, fixed time would run ahead and later frames would skip steps until game time
  // caught up. Game time that is already ahead stays as it is.
  if (time_ < FixedTime()) time_ = FixedTime();
}

void GameLoop::RunFixedStep() {
  // Counted before the callbacks, so the first step sees a FixedTime() of one step length, not 0.
  ++stepsSinceOrigin_;
  ++fixedStepCount_;
  fixedUpdate_->Invoke();
}

void GameLoop::PollWaits() {
  // Walks by index because Poll may add waits and reallocate the vector; finished slots are only
  // nulled, so positions hold until the erase below.
  const std::size_t count = waits_.size();  // waits added meanwhile start at the next frame
  for (std::size_t i = 0; i < count; ++i) {
    LoopWait* wait = waits_[i];
    if (wait && wait->Poll()) waits_[i] = nullptr;
  }
  std::erase(waits_, nullptr);
}

void GameLoop::AddWait(LoopWait& wait) {
  if (shuttingDown_) {
    wait.Abandon();
    return;
  }
  waits_.push_back(&wait);
}

void GameLoop::Pause(bool paused) {
  if (paused == paused_ || quitting_) return;
  // Set before the handlers run, so they read the new state and a repeated call from one of them
  // returns at once.
  paused_ = paused;
  pause_->Invoke(paused);
}

void GameLoop::Quit() {
  if (quitting_) return;
  quitting_ = true;
  quit_->Invoke();
}

Disposable GameLoop::SubscribePause(std::function<void(bool)> handler) {
  return pause_->Add(std::move(handler));
}

Disposable GameLoop::SubscribeQuit(std::function<void()> handler) { return quit_->Add(std::move(handler)); }

void GameLoop::MoveToBackground() {
  if (!quitting_) background_->Invoke();
}

Disposable GameLoop::SubscribeMoveToBackground(std::function<void()> handler) {
  return background_->Add(std::move(handler));
}
Disposable GameLoop::SubscribeFixedUpdate(std::function<void()> callback) {
  return fixedUpdate_->Add(std::move(callback));
}
Disposable GameLoop::SubscribeUpdate(std::function<void()> callback) {
  return update_->Add(std::move(callback));
}
Disposable GameLoop::SubscribeLateUpdate(std::function<void()> callback) {
  return lateUpdate_->Add(std::move(callback));
}

}  // namespace Velmora::Platform

namespace Velmora::Platform {

Observable<Unit> GameLoop::EveryFixedUpdate() const { return StreamOf(fixedUpdate_); }
Observable<Unit> GameLoop::EveryUpdate() const { return StreamOf(update_); }
Observable<Unit> GameLoop::EveryLateUpdate() const { return StreamOf(lateUpdate_); }
Observable<Unit> GameLoop::OnApplicationQuit() const { return StreamOf(quit_); }

Observable<bool> GameLoop::OnApplicationPause() const {
  std::weak_ptr<Detail::BasicCallbackList<bool>> weak = pause_;
  return Observable<bool>::Create([weak](Observer<bool> observer) {
    auto list = weak.lock();
    if (!list) return Disposable::Empty();
    return list->Add([observer = std::move(observer)](bool paused) { observer.OnNext(paused); });
  });
}

}  // namespace Velmora::Platform

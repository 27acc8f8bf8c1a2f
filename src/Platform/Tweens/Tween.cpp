/*
 * Carries a tween from its delay through its start and its loops to a single end. Step adds time,
 * GotoTime finds the loop and progress, and Apply shows the eased value. Running out of time,
 * losing the target and being killed all lead to End, where killed_ lets the callbacks run once at
 * most. A sequence skips Step for its children and calls EnsureStarted, GotoTime and End itself.
 */
#include "Platform/Tweens/Tween.h"

#include <cmath>
#include <limits>

#include "Platform/Core/Log.h"

namespace Velmora::Platform {

// A callback that throws is logged; the tween still ends.
void Tween::Call(const std::function<void()>& callback, const char* what) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Exception(e, what);
  }
}

Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds < 0.0f ? 0.0f : seconds;
  // The countdown is separate because a sequence needs the full delay to place the tween.
  delayLeft_ = delay_;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Zero loops become one, and any negative count becomes -1, so -3 is endless too.
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return *this;
}

Task<void> Tween::AwaitKill() {
  if (!killSource_) {
    killSource_ = std::make_unique<TaskCompletionSource<void>>();
    // End has already run for a killed tween, so without this the task would never finish.
    if (killed_) killSource_->TrySetResult();
  }
  return killSource_->GetTask();
}

float Tween::FullDuration() const {
  // Inside a sequence an endless child plays one loop.
  if (loops_ < 0) return parent_ != nullptr ? duration_ : std::numeric_limits<float>::infinity();
  return duration_ * static_cast<float>(loops_);
}

int Tween::CompletedLoops() const {
  if (duration_ <= 0.0f) return complete_ ? loops_ : 0;
  const int done = static_cast<int>(std::floor(elapsed_ / duration_));
  return loops_ < 0 ? done : std::min(done, loops_);
}

// The exact end belongs to the last loop, not to one after it. With three loops of 2 s, time 5
// gives loop 2 at 0.5 and time 6 gives loop 2 at 1. A yoyo of two loops therefore finishes at
// progress 0, back at its start.
void Tween::LoopAt(float time, int& loop, float& progress) const {
  const float full = FullDuration();
  if (duration_ <= 0.0f || time >= full) {
    loop = loops_ < 0 ? 0 : std::max(loops_, 1) - 1;
    progress = 1.0f;
  } else {
    loop = static_cast<int>(std::floor(time / duration_));
    progress = (time - static_cast<float>(loop) * duration_) / duration_;
  }
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
}

void Tween::GotoTime(float time) {
  int loop = 0;
  float progress = 0.0f;
  LoopAt(time, loop, progress);
  Apply(EasedAt(progress));
}

void Tween::EnsureStarted() {
  if (started_) return;
  started_ = true;
  Startup();
}

bool Tween::Step(float dt) {
  if (killed_) return false;
  // Tested before the pause, so a paused tween also ends when its target goes.
  if (TargetLost()) {
    End(false);
    return false;
  }
  if (!playing_) return true;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return true;
    // Time left over from the delay is played at once: with 0.1 s left, a step of 0.25 s plays
    // 0.15 s.
    dt = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  EnsureStarted();
  elapsed_ += dt;
  const float full = FullDuration();
  if (elapsed_ >= full) {
    elapsed_ = full;
    GotoTime(full);
    End(true);
    return false;
  }
  GotoTime(elapsed_);
  return true;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  // A lost target is not shown the end value, as the setter could reach a destroyed object.
  if (complete && !TargetLost()) {
    EnsureStarted();
    if (loops_ < 0 && parent_ == nullptr) {
      // An endless tween completes at the end of the loop it is in.
      const int loop = CompletedLoops();
      // With a 2 s loop and 5 s elapsed, loop 2 is running and the time moves to 6 s.
      elapsed_ = duration_ * static_cast<float>(loop + 1);
      Apply(EasedAt(loopType_ == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f));
    } else {
      elapsed_ = FullDuration();
      GotoTime(elapsed_);
    }
  }
  End(complete);
}

void Tween::End(bool completed) {
  if (killed_) return;
  // Set before the callbacks, so one that kills this same tween returns at once.
  killed_ = true;
  if (completed) {
    complete_ = true;
    Call(onComplete_, "tween completion");
  }
  // A sequence's children end here, ahead of its own kill callback.
  OnEnded();
  Call(onKill_, "tween kill");
  if (killSource_) killSource_->TrySetResult();
}

}  // namespace Velmora::Platform

#pragma once
// A tween moves a value over a duration after a delay, eased, possibly looping (a count, or -1
// for endless; restart or yoyo). It is made by a TweenRunner, which steps it each frame on
// scaled or unscaled time, and ends (is killed) when it completes or when killed. It calls its
// one completion callback when it completes and its one kill callback whenever it ends; a task
// from AwaitKill ends then too. Settings are chained: runner.To(...).SetEase(Ease::OutBack).SetId("a").
// The runner drops a tween once it has ended: a reference kept past that is held by shared_from_this().
#include <functional>
#include <memory>
#include <string>

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tweens/Ease.h"

namespace Velmora::Platform {

class Sequence;
class TweenRunner;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- Settings (before the tween starts; ignored inside a sequence where noted) ---
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot);
  // loops: 1 plays once, -1 endlessly. Inside a sequence an endless child plays once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetId(std::string id);
  // Steps on unscaled (real) time instead of game time. Ignored inside a sequence.
  Tween& SetUnscaledTime(bool unscaled = true);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // --- Control ---
  // Ends the tween; with complete, first moves it to its end and calls the completion callback.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause() { playing_ = false; }
  void Play() { playing_ = true; }
  // Ends once the tween is killed (after completing, or early).
  Task<void> AwaitKill();

  // --- State ---
  const std::string& Id() const { return id_; }
  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  // Seconds played after the delay, over all loops.
  float Elapsed() const { return elapsed_; }
  int CompletedLoops() const;
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_; }
  bool IsComplete() const { return complete_; }
  bool IsInSequence() const { return parent_ != nullptr; }
  Ease GetEase() const { return ease_; }

 protected:
  explicit Tween(float duration) : duration_(duration) {}

  // Captures start values; runs the first time the tween is reached.
  virtual void Startup() {}
  // Shows the tween at eased progress (0 to 1) of one loop.
  virtual void Apply(float easedProgress) = 0;
  // Shows the whole tween at `time` seconds after its delay (all loops). Sequences override.
  virtual void GotoTime(float time);
  // Whether its target is gone (the tween then ends at its next step).
  virtual bool TargetLost() const { return false; }
  float EasedAt(float loopProgress) const { return Evaluate(ease_, loopProgress, overshoot_); }
  // Total playing time after the delay; infinite for endless loops.
  float FullDuration() const;
  // The loop (from 0) and the progress in it (0 to 1, reversed on yoyo's odd loops) at `time`.
  void LoopAt(float time, int& loop, float& progress) const;
  void EnsureStarted();
  // Runs when the tween ends, before the kill callback.
  virtual void OnEnded() {}

 private:
  friend class Sequence;
  friend class TweenRunner;

  static void Call(const std::function<void()>& callback, const char* what);
  // Advances by dt seconds; returns false once the tween has ended.
  bool Step(float dt);
  void End(bool completed);

  float duration_;
  float delay_ = 0.0f;
  float delayLeft_ = 0.0f;
  float elapsed_ = 0.0f;
  float overshoot_ = DefaultOvershoot;
  Ease ease_ = Ease::OutQuad;
  LoopType loopType_ = LoopType::Restart;
  int loops_ = 1;
  std::string id_;
  std::function<void()> onComplete_;
  std::function<void()> onKill_;
  std::unique_ptr<TaskCompletionSource<void>> killSource_;
  Sequence* parent_ = nullptr;
  TweenRunner* runner_ = nullptr;
  bool relative_ = false;
  bool unscaled_ = false;
  bool playing_ = true;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;

 protected:
  bool IsRelative() const { return relative_; }
};

// A tween of one value of type T through a getter and a setter. The start value is read from
// the getter when the tween first plays.
template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Lerp = T (*)(const T& from, const T& to, float t);
  // A relative end from the start; none adds them.
  using Offset = T (*)(const T& start, const T& by);

  Tweener(Getter getter, Setter setter, T endValue, float duration, Lerp lerp, Offset offset = nullptr)
      : Tween(duration),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        end_(endValue),
        lerp_(lerp),
        offset_(offset) {}

  // Starts from this value instead of the getter's.
  Tweener& From(T startValue) {
    start_ = startValue;
    hasFrom_ = true;
    return *this;
  }
  // Ends the tween when the predicate holds (its target is gone).
  void SetAlive(std::function<bool()> alive) { alive_ = std::move(alive); }
  const T& StartValue() const { return start_; }
  const T& EndValue() const { return to_; }

 protected:
  void Startup() override {
    if (!hasFrom_) start_ = getter_();
    to_ = !IsRelative() ? end_ : offset_ != nullptr ? offset_(start_, end_) : start_ + end_;
  }
  void Apply(float eased) override { setter_(lerp_(start_, to_, eased)); }
  bool TargetLost() const override { return alive_ && !alive_(); }
  void ApplyValue(const T& value) { setter_(value); }

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  T to_{};
  Lerp lerp_;
  Offset offset_;
  std::function<bool()> alive_;
  bool hasFrom_ = false;
};

}  // namespace Velmora::Platform

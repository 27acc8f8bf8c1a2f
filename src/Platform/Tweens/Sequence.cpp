/*
 * Plays child tweens and callbacks by moving one position along a shared timeline. The building
 * calls add items and lengthen duration_; the sequence is then stepped like any tween, and
 * GotoTime turns elapsed time into a loop and an eased position for ShowAt to spread over the
 * items. Children do not step themselves: ShowAt starts them, sets their elapsed time and reports
 * their completion. When the sequence ends, its children end with it.
 */
#include "Platform/Tweens/Sequence.h"

#include <algorithm>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

// Linear replaces the default OutQuad, which would distort the timing of every child.
Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

void Sequence::Add(float at, Tween& tween) {
  if (&tween == this || tween.parent_ != nullptr || tween.started_ || tween.killed_)
    throw InvalidOperationException(
        "A tween that has started, ended or is in a sequence cannot join another");
  tween.parent_ = this;  // the runner drops it from its own list
  items_.push_back({tween.shared_from_this(), nullptr, at, false});
  // The parent must be set before this, since an endless child has a finite length only inside a
  // sequence. Delay and loops are read now, so set them before adding: at 3 s, a 0.5 s delay and
  // two 1 s loops extend the timeline to 5.5 s.
  Grow(at + tween.delay_ + tween.FullDuration());
}

void Sequence::Grow(float end) { duration_ = std::max(duration_, end); }

Sequence& Sequence::Append(Tween& tween) {
  // Taken before Add moves the end. After appending 1 s and then 2 s, a joined tween starts at 1
  // s.
  lastAppendStart_ = duration_;
  Add(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  Add(lastAppendStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
  Add(std::max(atSeconds, 0.0f), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  duration_ += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  items_.push_back({nullptr, std::move(callback), duration_, false});
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  atSeconds = std::max(atSeconds, 0.0f);
  items_.push_back({nullptr, std::move(callback), atSeconds, false});
  Grow(atSeconds);
  return *this;
}

void Sequence::GotoTime(float time) {
  int loop = 0;
  float progress = 0.0f;
  LoopAt(time, loop, progress);
  if (loop != lastLoop_) {
    // Finish the loop that ended (its last callbacks and completions), then begin the new one:
    // a restart shows the start again; callbacks and completions may run again.
    const bool backwards = loopType_ == LoopType::Yoyo && lastLoop_ % 2 == 1;
    ShowAt(backwards ? 0.0f : duration_);
    if (loopType_ == LoopType::Restart) ShowAt(0.0f);
    // Cleared only after the old loop has been finished; earlier, its callbacks would run a second
    // time in that loop.
    for (Item& item : items_) item.fired = false;
    lastLoop_ = loop;
  }
  ShowAt(EasedAt(progress) * duration_);
}

void Sequence::Apply(float easedProgress) { ShowAt(easedProgress * duration_); }

void Sequence::ShowAt(float position) {
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (!item.tween) {
      if (!item.fired && position >= item.start) {
        item.fired = true;
        Call(item.callback, "sequence callback");
      }
      continue;
    }
    Tween& child = *item.tween;
    if (child.killed_) continue;
    // A child whose target is gone ends there, as it would on its own; the others play on.
    if (child.TargetLost()) {
      child.End(false);
      continue;
    }
    const float local = position - item.start - child.delay_;
    if (local < 0.0f) {
      // The position is before the child's slot, as after a restart, so a child that has played
      // shows its start. One that has not is left alone, or its start value would be read too
      // early.
      if (child.started_) child.GotoTime(0.0f);
      continue;
    }
    // The start value is read when the timeline first reaches the child, so it picks up what
    // earlier children left behind.
    child.EnsureStarted();
    const float full = child.FullDuration();
    child.elapsed_ = std::min(local, full);
    child.GotoTime(child.elapsed_);
    if (!item.fired && local >= full) {
      item.fired = true;
      // Completed but not killed, so the child can play again in the next loop.
      child.complete_ = true;
      Call(child.onComplete_, "tween completion");
    }
  }
  lastPosition_ = position;
}

void Sequence::OnEnded() {
  // Runs the kill callbacks without repeating completions; children that have already ended ignore
  // it.
  for (Item& item : items_)
    if (item.tween) item.tween->End(false);
}

}  // namespace Velmora::Platform

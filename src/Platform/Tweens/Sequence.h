#pragma once
// A tween made of tweens placed on one timeline: Append puts one after everything so far,
// Join starts one with the last appended, Insert at a given time; callbacks and intervals go in
// the same way. The children are driven by the sequence (their own delays, eases and loops
// apply inside their slot) and their callbacks run as they complete; the sequence's ease runs
// over the whole timeline (linear by default).
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Tweens/Tween.h"

namespace Velmora::Platform {

class Sequence : public Tween {
 public:
  Sequence();
  Sequence& Append(Tween& tween);
  Sequence& Join(Tween& tween);
  Sequence& Insert(float atSeconds, Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
  int ChildCount() const { return static_cast<int>(items_.size()); }

 protected:
  void Apply(float easedProgress) override;
  void GotoTime(float time) override;
  void OnEnded() override;

 private:
  struct Item {
    std::shared_ptr<Tween> tween;  // none for a callback
    std::function<void()> callback;
    float start = 0.0f;
    bool fired = false;  // callback run, or child completed, in the current loop
  };
  void Add(float at, Tween& tween);
  void Grow(float end);
  void ShowAt(float position);

  std::vector<Item> items_;
  float lastAppendStart_ = 0.0f;
  float lastPosition_ = 0.0f;
  int lastLoop_ = 0;
};

}  // namespace Velmora::Platform

/*
 * Compares each progress with the last one to find the direction, then fires the events whose time
 * is reached.
 */
#include "FactoryScene/Animators/AnimatorEventTrigger.h"

#include <algorithm>

namespace Velmora::Grillhaus {

void AnimatorEventTrigger::Setup() { triggered_.assign(Events.size(), false); }

void AnimatorEventTrigger::InterpValue(float t) {
  if (triggered_.size() != Events.size()) triggered_.resize(Events.size(), false);
  if (lastTime_ >= 0.0f) {
    // An unchanged progress counts as forward.
    const int d = t - lastTime_ < 0.0f ? -1 : 1;
    if (d != dir_) {
      dir_ = d;
      std::fill(triggered_.begin(), triggered_.end(), false);
    }
  }
  for (std::size_t i = 0; i < Events.size(); ++i) {
    const TriggerData& event = Events[i];
    // Without OneTimeOnly an event fires on every call at or past its time.
    if ((!triggered_[i] || !event.OneTimeOnly) && t >= event.Time) {
      triggered_[i] = true;
      OnEventTrigger.Invoke(event.Value);
    }
  }
  lastTime_ = t;
}

}  // namespace Velmora::Grillhaus

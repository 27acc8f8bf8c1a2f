#pragma once
// Named events fired as the progress passes their times: a one-time event fires once while the
// progress moves on in one direction; turning the direction around re-arms every event.
#include <string>
#include <vector>

#include "FactoryScene/Animators/DecoAnimator.h"
#include "Platform/Reactive/Event.h"

namespace Velmora::Grillhaus {

class AnimatorEventTrigger : public DecoAnimator {
 public:
  struct TriggerData {
    float Time = 0.0f;
    std::string Value;
    bool OneTimeOnly = true;
  };

  // A copy has the template's events and no listeners.
  Platform::NotCopied<Platform::Event<const std::string&>> OnEventTrigger;
  std::vector<TriggerData> Events;

  void Setup() override;

 protected:
  void InterpValue(float t) override;

 private:
  float lastTime_ = -1.0f;
  std::vector<bool> triggered_;
  // Progress is taken to run forward until it is first seen going back.
  int dir_ = 1;
};

}  // namespace Velmora::Grillhaus

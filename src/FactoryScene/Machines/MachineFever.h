#pragma once
// The fever of a machine while its manager's skill runs: the machine's animators play their
// speed-up clip, faster by `speed` (their "speed" float). Played and rewound by the machine as
// its tween animation.
#include <vector>

#include "App/Effects/VisualEffect.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class Animator;
}

namespace Velmora::Grillhaus {

class MachineFever : public Platform::Component, public ITweenAnimation {
 public:
  static constexpr const char* SpeedParameter = "speed";

  std::vector<Platform::Animator*> animators;
  float speed = 2.0f;

  bool IsComplete() const override { return !running_; }
  void Restart() override;
  void Rewind() override;
  bool Running() const { return running_; }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void SetSpeed(float value);

  Platform::NotCopied<bool> running_;  // a copy starts calm, whatever its template was doing
};

}  // namespace Velmora::Grillhaus

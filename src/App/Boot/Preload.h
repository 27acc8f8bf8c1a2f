#pragma once
// The first scene's one component: sizes the tween runner, waits two frames and loads "Init"
// in single mode (no curtain).
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {
class SceneLoader;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class Preload : public Platform::Component {
 public:
  static constexpr int TweenCapacity = 1250;
  static constexpr int SequenceCapacity = 125;

  Preload(Platform::SceneLoader& loader, Platform::TweenRunner* tweens) : loader_(&loader), tweens_(tweens) {}

 protected:
  void Start() override;

 private:
  Platform::Task<void> LoadSceneAsync();

  Platform::SceneLoader* loader_;
  Platform::TweenRunner* tweens_;
};

}  // namespace Velmora::Grillhaus

#pragma once
// A prototype scene on a stepped clock: the world and the tween runner step with the loop.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Testing {

class PrototypeFixture : public ::testing::Test {
 protected:
  PrototypeFixture() {
    world_.Attach(loop_);
    runner_.Attach(loop_);
  }
  ~PrototypeFixture() override { runner_.KillAll(); }

  void Run(double seconds, double step = 0.02) {
    for (double t = 0; t < seconds - 1e-9; t += step) loop_.Frame(step);
  }

  Platform::GameLoop loop_;
  Platform::SceneWorld world_;
  Platform::TweenRunner runner_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Prototype");
};

}  // namespace Velmora::Testing

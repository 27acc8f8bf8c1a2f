#pragma once
// A hidden 320 x 240 window on SDL's offscreen driver (unless another is asked for) with the GL
// renderer, a world with a scene, and its UI system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Gui/GuiSystem.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Window/Window.h"

namespace Velmora::Platform {

class WindowFixture : public ::testing::Test {
 public:
  static constexpr int Width = 320;
  static constexpr int Height = 240;

 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window_ = Window::TryOpen(WindowOptions::Hidden(Width, Height), error);
    ASSERT_NE(window_, nullptr) << error;
    world_.SetScreen({Width, Height});
  }

  std::unique_ptr<Window> window_;
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
};

}  // namespace Velmora::Platform

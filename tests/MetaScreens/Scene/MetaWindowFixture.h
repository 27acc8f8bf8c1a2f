#pragma once
// The meta screens' window sessions: a project with a hidden 360 x 640 window on SDL's offscreen
// driver, its stored locale English.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../../App/Installers/ProjectFixture.h"
#include "../../MainScene/Scene/WindowSession.h"

namespace Velmora::Grillhaus::Testing {

class MetaWindowFixture : public ProjectFixture {
 protected:
  static constexpr int Width = 360;
  static constexpr int Height = 640;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window_ = Platform::Window::TryOpen(Platform::WindowOptions::Hidden(Width, Height), error);
    ASSERT_NE(window_, nullptr) << error;
    storedSettings_->SetString("LOCALE", "en");
  }

  std::unique_ptr<Platform::Window> window_;
};

}  // namespace Velmora::Grillhaus::Testing

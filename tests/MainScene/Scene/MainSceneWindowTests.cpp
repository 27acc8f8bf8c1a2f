#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../../App/Installers/ProjectFixture.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "MainScene/Installers/GameProcess.h"
#include "MainScene/Installers/GameScenes.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Window/GameWindow.h"
#include "Platform/Window/Window.h"

namespace Velmora::Grillhaus::Testing {
namespace {

constexpr int Width = 360;
constexpr int Height = 640;

// Pixels whose colour is far from the picture's first pixel (the background).
int Drawn(const std::vector<std::uint8_t>& rgba) {
  int count = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const int d =
        std::abs(rgba[i] - rgba[0]) + std::abs(rgba[i + 1] - rgba[1]) + std::abs(rgba[i + 2] - rgba[2]);
    if (d > 60) ++count;
  }
  return count;
}

// Runs in a working folder of its own, so a file written there instead of the build folder shows.
class MainSceneWindowTest : public ProjectFixture {
 protected:
  MainSceneWindowTest() {
    std::filesystem::create_directories(workingFolder_);
    std::filesystem::current_path(workingFolder_);
  }
  ~MainSceneWindowTest() override {
    std::filesystem::current_path(previousFolder_);
    std::filesystem::remove_all(workingFolder_);
  }

  const std::filesystem::path previousFolder_ = std::filesystem::current_path();
  const std::filesystem::path workingFolder_ = folder_.Path() + "-cwd";
};

TEST_F(MainSceneWindowTest, TheGameBootsInAWindowToTheMainSceneAndDrawsItsFloorStack) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto window = Platform::Window::TryOpen(Platform::WindowOptions::Hidden(Width, Height), error);
  ASSERT_NE(window, nullptr) << error;
  {
    GameProcess game(Environment());
    Platform::GameWindow frames(*window, game.World(), *loop_);
    game.Boot();
    // Frames of game time, drawn as the window would draw them.
    auto& input = game.World().Service<Platform::InputSystem>();
    for (double t = 0; t < 14; t += 0.02) {
      // The story is skipped with the down arrow.
      if (game.Loader().GetSceneByName("Intro")) input.KeyDown(Platform::KeyCode::DownArrow);
      loop_->Frame(0.02);
      input.BeginFrame();
      input.KeyUp(Platform::KeyCode::DownArrow);
    }
    auto main = game.Loader().GetSceneByName("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->Container()->Resolve<SceneBuilder>()->Floors().empty());
    frames.Scenes().Render(game.World());
    const auto picture = frames.Renderer().ReadPixels();
    const auto size = window->DrawableSize();
    // For a look after a run; only the build folder gets it.
    Platform::Texture2D("main", size.x, size.y, picture)
        .SavePng(std::string(VELMORA_TEST_OUTPUT_DIR) + "/main-scene.png");
    EXPECT_GT(Drawn(picture), static_cast<int>(picture.size() / 4 / 20))
        << "the factory covers part of the window";
  }
  EXPECT_TRUE(std::filesystem::is_empty(workingFolder_)) << "a test writes only into its build folder";
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
